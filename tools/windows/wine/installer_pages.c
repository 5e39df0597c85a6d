// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the pages of an NSIS installer or uninstaller that is running, as
// its user sees them, and goes through them with the default button:
//
//   installer_pages.exe TEXTS.txt PICTURE_PREFIX
//
// It waits for the wizard's window, then writes to TEXTS.txt (UTF-8) each
// page's texts once, in the order they show: "page N", then the window's
// caption and every control's class and text.  A picture control's bitmap
// is written as PICTURE_PREFIX-N.ppm, as the screen shows it, and named in
// the list without its folder.  It clears a page's check boxes, so that the
// finish page does not start the program, before pressing the default
// button.
// The page that copies the files is left to go on by itself.  It ends when
// the wizard has ended.  Built by tools/windows/installer_session.sh.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { NextButton = 1, MaxLines = 400, MaxText = 2048 };

static FILE *out;
static const char *picturePrefix;
static int page;
static char seen[MaxLines][MaxText];
static int seenCount;

static void writeUtf8(const wchar_t *text, char *buffer, int size)
{
    WideCharToMultiByte(CP_UTF8, 0, text, -1, buffer, size, NULL, NULL);
}

// One line a text; line breaks within it are written as \n.
static void record(const char *line)
{
    for (int i = 0; i < seenCount; ++i)
        if (strcmp(seen[i], line) == 0)
            return;
    if (seenCount < MaxLines)
        strcpy(seen[seenCount++], line);
    for (const char *c = line; *c; ++c) {
        if (*c == '\r')
            continue;
        if (*c == '\n')
            fputs("\\n", out);
        else
            fputc(*c, out);
    }
    fputc('\n', out);
    fflush(out);
}

// A picture as the screen shows it: the wizard's bitmap is its own.
static void writePicture(HWND control)
{
    RECT rect;
    GetWindowRect(control, &rect);
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    HDC screen = GetDC(NULL);
    HDC copy = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(copy, bitmap);
    BitBlt(copy, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    SelectObject(copy, old);
    BITMAPINFO format = { .bmiHeader = { .biSize = sizeof(BITMAPINFOHEADER), .biWidth = width,
                                         .biHeight = -height, .biPlanes = 1, .biBitCount = 32,
                                         .biCompression = BI_RGB } };
    unsigned char *pixels = malloc((size_t)width * height * 4);
    int rows = GetDIBits(copy, bitmap, 0, height, pixels, &format, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(copy);
    ReleaseDC(NULL, screen);
    char path[MAX_PATH], line[MAX_PATH + 64];
    snprintf(path, sizeof path, "%s-%d.ppm", picturePrefix, page);
    FILE *file = rows == height ? fopen(path, "wb") : NULL;
    if (file) {
        fprintf(file, "P6\n%d %d\n255\n", width, height);
        for (int i = 0; i < width * height; ++i) {
            unsigned char rgb[3] = { pixels[4 * i + 2], pixels[4 * i + 1], pixels[4 * i] };
            fwrite(rgb, 1, 3, file);
        }
        fclose(file);
        const char *name = strrchr(path, '\\');
        snprintf(line, sizeof line, "picture %dx%d %s", width, height, name ? name + 1 : path);
        record(line);
    }
    free(pixels);
}

static BOOL CALLBACK recordControl(HWND control, LPARAM unused)
{
    (void)unused;
    if (!IsWindowVisible(control))
        return TRUE;
    wchar_t className[64], text[MaxText / 4] = L"";
    GetClassNameW(control, className, 64);
    // Asked of the control itself: an edit field keeps its text there.
    DWORD_PTR length;
    SendMessageTimeoutW(control, WM_GETTEXT, MaxText / 4, (LPARAM)text, SMTO_ABORTIFHUNG, 5000, &length);
    if ((GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP && wcscmp(className, L"Static") == 0) {
        writePicture(control);
        return TRUE;
    }
    // A text of 0xffff and a number names a resource, such as an icon.
    if (text[0] && text[0] != 0xffff) {
        char name[64], utf8[MaxText], line[MaxText + 80];
        writeUtf8(className, name, sizeof name);
        writeUtf8(text, utf8, sizeof utf8);
        snprintf(line, sizeof line, "%s: %s", name, utf8);
        record(line);
    }
    return TRUE;
}

static BOOL CALLBACK findWizard(HWND window, LPARAM found)
{
    wchar_t className[16];
    GetClassNameW(window, className, 16);
    if (IsWindowVisible(window) && wcscmp(className, L"#32770") == 0) {
        *(HWND *)found = window;
        return FALSE;
    }
    return TRUE;
}

static HWND wizard(void)
{
    HWND found = NULL;
    EnumWindows(findWizard, (LPARAM)&found);
    return found;
}

// The page shown: the wizard's visible inner dialog, made anew for each page.
static HWND innerPage(HWND window)
{
    HWND inner = NULL;
    while ((inner = FindWindowExW(window, inner, L"#32770", NULL)))
        if (IsWindowVisible(inner))
            return inner;
    return NULL;
}

static BOOL CALLBACK findProgressBar(HWND control, LPARAM found)
{
    wchar_t className[32];
    GetClassNameW(control, className, 32);
    if (wcscmp(className, L"msctls_progress32") == 0) {
        *(BOOL *)found = TRUE;
        return FALSE;
    }
    return TRUE;
}

// The page that copies the files goes on to the next by itself.
static BOOL goesOnByItself(HWND inner)
{
    BOOL found = FALSE;
    EnumChildWindows(inner, findProgressBar, (LPARAM)&found);
    return found;
}

static BOOL CALLBACK clearCheckBox(HWND control, LPARAM unused)
{
    (void)unused;
    wchar_t className[16];
    GetClassNameW(control, className, 16);
    LONG type = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
    if (wcscmp(className, L"Button") == 0 && (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX))
        SendMessageW(control, BM_SETCHECK, BST_UNCHECKED, 0);
    return TRUE;
}

static void recordPage(HWND window)
{
    wchar_t caption[256];
    char utf8[1024], line[1100];
    GetWindowTextW(window, caption, 256);
    writeUtf8(caption, utf8, sizeof utf8);
    snprintf(line, sizeof line, "caption: %s", utf8);
    record(line);
    EnumChildWindows(window, recordControl, 0);
}

int main(int argc, char **argv)
{
    if (argc != 3) {
        fputs("usage: installer_pages.exe TEXTS.txt PICTURE_PREFIX\n", stderr);
        return 2;
    }
    out = fopen(argv[1], "w");
    picturePrefix = argv[2];
    if (!out)
        return 2;
    HWND window = NULL;
    for (int tries = 0; !window && tries < 1200; ++tries) {
        window = wizard();
        Sleep(50);
    }
    if (!window) {
        fputs("installer_pages.exe: no wizard window appeared\n", stderr);
        return 1;
    }
    // The wizard may make its window anew for a page: it has ended once no
    // window of it has shown for five seconds.
    HWND shown = NULL, pressed = NULL;
    for (int missing = 0; missing < 100; Sleep(50)) {
        window = wizard();
        missing = window ? 0 : missing + 1;
        HWND inner = window ? innerPage(window) : NULL;
        if (!inner)
            continue;
        // A page is pressed on once read whole twice over: a page that is
        // still being made is not.
        if (inner != shown) {
            shown = inner;
            seenCount = 0;
            char line[32];
            snprintf(line, sizeof line, "page %d", ++page);
            record(line);
        }
        int before = seenCount;
        recordPage(window);
        if (seenCount != before)
            continue;
        HWND next = GetDlgItem(window, NextButton);
        if (inner != pressed && !goesOnByItself(inner) && next && IsWindowEnabled(next) && IsWindowVisible(next)) {
            EnumChildWindows(inner, clearCheckBox, 0);
            pressed = inner;
            PostMessageW(next, BM_CLICK, 0, 0);
        }
    }
    fclose(out);
    return 0;
}
