// The video device and the movie: the process-wide objects the Bink path draws and decodes with.
#pragma once

#include <windows.h>

#include "binkplay/bink_decoder.h"
#include "binkplay/direct3d9.h"

extern IDirect3D9* direct3DObject;  // created before WinMain, in every variant
extern IDirect3DDevice9* videoDevice;
extern D3DPRESENT_PARAMETERS presentationParameters;
extern HBINK binkMovie;
extern float scaleX;  // screen pixels per movie pixel, stretching the movie over the back buffer
extern float scaleY;

// The program's one start-up initializer.
void CreateDirect3DObject();

// The 800 x 600 full-screen device; on failure tells the user and asks to quit.
bool CreateVideoDevice(HWND window);
// Its first step: the presentation parameters of that device, all else zero.
void SetPresentationParameters();

// Opens the chosen movie, computes the stretch, creates the shader set and reads the decoder's buffer
// description into the frame texture set; on failure asks to quit.
bool OpenBinkMovie();

// False only when the device could not be created; a movie that failed to open has asked to quit instead.
bool InitBinkPlayback(HWND window);
