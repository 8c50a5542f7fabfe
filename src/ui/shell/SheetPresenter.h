#pragma once

class QWidget;

namespace tdl::ui {

class SheetContainerPresenter;

// A presenter shown as a sheet over the main window (the remove sheet).
class SheetPresenter {
public:
    virtual ~SheetPresenter() = default;
    virtual QWidget* view() const = 0;
    // The container showing the sheet, or null; set on presenting, cleared on dismissal.
    virtual void setParentPresenter(SheetContainerPresenter* parent) = 0;
    // Told once the sheet is on screen.
    virtual void sheetDidAppear() {}
    // False while the sheet must stay (a removal runs): Esc, Close and
    // dismissSheet then leave it up.
    virtual bool canDismissSheet() const { return true; }
};

// The window side: shows one sheet at a time.
class SheetContainerPresenter {
public:
    virtual ~SheetContainerPresenter() = default;
};

}  // namespace tdl::ui
