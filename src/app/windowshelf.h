#pragma once

class QString;
class QWidget;

// Where the program's other windows and boxes appear: the main window's
// own rules for placing them, as its parts may use them without knowing
// the main window.
class WindowShelf {
public:
    virtual ~WindowShelf() = default;
    // Shows a side window over the middle of the main window.
    virtual void showCentred(QWidget* window) = 0;
    // Shows a window that shows the game beside the table, never over the
    // trick or a hand.
    virtual void showBeside(QWidget* window, bool left) = 0;
    virtual void showMessage(const QString& text) = 0;
};
