# BIK movies played end to end by the Bink programs on a private desktop: pictures, pacing, Escape, errors, sound.
set(bik_playback_check ${CMAKE_CURRENT_LIST_DIR}/with-desktop.sh ${CMAKE_CURRENT_LIST_DIR}/bik_playback_e2e.py)
set(bik4 $<TARGET_FILE:flickwright-bik4> "Open Korrindal 4 BIK File")
set(bik5 $<TARGET_FILE:flickwright-bik5> "Open Korrindal 5 BIK File")
set(bikwrite $<TARGET_FILE:bikwrite>)

add_test(NAME bik5_plays_solid_colours_full_screen_and_ends_by_itself_with_status_0
         COMMAND ${bik_playback_check} colours ${bik5} ${bikwrite})
add_test(NAME bik4_shows_the_same_movie_with_cr_and_cb_swapped
         COMMAND ${bik_playback_check} colours ${bik4} ${bikwrite} --chroma swapped)
add_test(NAME bik5_ends_at_once_when_escape_goes_down_mid_movie
         COMMAND ${bik_playback_check} escape ${bik5} ${bikwrite})
add_test(NAME bik5_shows_an_error_box_for_an_unreadable_movie_and_exits_0
         COMMAND ${bik_playback_check} unreadable ${bik5})
add_test(NAME bik5_plays_a_tone_track_through_sdl_for_as_long_as_the_movie
         COMMAND ${bik_playback_check} sound ${bik5} ${bikwrite})
# Screenshots and a software-rendered desktop share two cores; the timed checks run alone.
set_tests_properties(bik5_plays_solid_colours_full_screen_and_ends_by_itself_with_status_0
                     bik4_shows_the_same_movie_with_cr_and_cb_swapped
                     bik5_ends_at_once_when_escape_goes_down_mid_movie
                     bik5_shows_an_error_box_for_an_unreadable_movie_and_exits_0
                     bik5_plays_a_tone_track_through_sdl_for_as_long_as_the_movie
                     PROPERTIES TIMEOUT 120 LABELS e2e RUN_SERIAL TRUE)
