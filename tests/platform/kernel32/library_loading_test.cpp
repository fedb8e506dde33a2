// Library loading by the platform's names, on shared objects beside the program and in the private library folder.
#include <gtest/gtest.h>

#include "kernel32/kernel32.h"

namespace {

TEST(LibraryLoading, DllNameFindsTheLowerCaseSharedObjectBesideTheProgramInAnySpelling) {
    for (const char* name : {"FWTESTLIB.DLL", "fwtestlib.dll", "FwTestLib", "C:\\Games\\FWTESTLIB.DLL"}) {
        HMODULE library = LoadLibraryA(name);
        ASSERT_NE(library, nullptr) << name;
        const FARPROC answer = GetProcAddress(library, "FwTestLibAnswer");
        ASSERT_NE(answer, nullptr) << name;
        EXPECT_EQ(answer(), 42);
    }
}

TEST(LibraryLoading, PrivateLibraryFolderIsSearchedAfterTheProgramsOwn) {
    const struct {
        const char* name;
        intptr_t answer;
    } cases[] = {
        {"FWTESTLIB.DLL", 42},    // beside the program, and a copy in the private folder that must not win
        {"FWPRIVATELIB.DLL", 9},  // only in the private folder
    };
    for (const auto& c : cases) {
        HMODULE library = LoadLibraryA(c.name);
        ASSERT_NE(library, nullptr) << c.name;
        const FARPROC answer = GetProcAddress(library, "FwTestLibAnswer");
        ASSERT_NE(answer, nullptr) << c.name;
        EXPECT_EQ(answer(), c.answer) << c.name;
    }
}

TEST(LibraryLoading, MissingLibraryOrProcedureGivesNull) {
    EXPECT_EQ(LoadLibraryA("NOSUCHLIBRARY.DLL"), nullptr);
    EXPECT_EQ(LoadLibraryA(""), nullptr);
    HMODULE library = LoadLibraryA("FWTESTLIB.DLL");
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(GetProcAddress(library, "Player_NoSuchCall"), nullptr);
    EXPECT_EQ(GetProcAddress(library, reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(1))), nullptr);
    EXPECT_EQ(GetProcAddress(nullptr, "FwTestLibAnswer"), nullptr);
}

}  // namespace
