#pragma once

// The main window's context menu: the desktop's own menu beside the skin's,
// with the choices the option window does not have (every audio format,
// UTF-8, the code page, the full catalogue), the about panel and quit.

/// Menu_Request of the main window: opens the menu when the skin's menu
/// would act (no list being made; a request while the about panel is up
/// closes it, as any release does) and acts on the entry picked. A changed
/// choice is kept in the settings file at once.
void Main_MenuRequest();
