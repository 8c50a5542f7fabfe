#pragma once

#include <functional>
#include <memory>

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
    // False, with completion(false), when a sheet is up already; the
    // completion runs once the sheet is on screen.
    virtual bool presentSheet(std::shared_ptr<SheetPresenter> sheet, std::function<void(bool settled)> completion) = 0;
    // True when the shown sheet was taken down; false without a sheet or when it refused.
    virtual bool dismissSheet() = 0;
    // The sheet shown now, or null.
    virtual const std::shared_ptr<SheetPresenter>& sheetPresenter() const = 0;
};

}  // namespace tdl::ui
