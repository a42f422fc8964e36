#pragma once

// Every interface text (menus, message boxes, the file dialog, buttons) in
// simplified Chinese glyph forms on any locale: the application's font keeps
// the desktop's face for Latin text and falls back to a simplified Chinese
// sans face for Chinese. Call once, after the application object exists and
// before any window is shown.
void UseSimplifiedChineseInterfaceFont();
