#pragma once

#include <QPointer>
#include <QWidget>

class QAbstractButton;

namespace tdl::ui {

class ReviewAndRemoveButton;

// What the bar's view tells its presenter.
class SelectionStateViewControllerDelegate {
public:
    virtual ~SelectionStateViewControllerDelegate() = default;
    virtual void nextPressed() = 0;
    // The bar's view is now shown in a window.
    virtual void baseViewDidMoveToWindow() = 0;
};

// The bar: the size label's slot, a separator, the count label's slot, and
// Next on the right. While the details are hidden (nothing selected) only a
// disabled Next shows. The bar is its own root view: each time it is shown in
// a window it tells its delegate. Main thread.
class SelectionStateViewController final : public QWidget {
    Q_OBJECT
public:
    explicit SelectionStateViewController(QWidget* parent = nullptr);

    ReviewAndRemoveButton& nextBtn() const { return *m_nextBtn; }
    QWidget* selectedContainerView() const { return m_selectedContainerView; }
    QWidget* totalContainerView() const { return m_totalContainerView; }
    QWidget* separator() const { return m_separator; }

    bool isDetailsHidden() const { return m_isDetailsHidden; }
    void setDetailsHidden(bool hidden);

    SelectionStateViewControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(SelectionStateViewControllerDelegate* delegate);

protected:
    bool event(QEvent* event) override;

private:
    void showModalSheet();

    QWidget* m_selectedContainerView;
    QWidget* m_totalContainerView;
    QWidget* m_separator;
    ReviewAndRemoveButton* m_nextBtn;
    bool m_isDetailsHidden = true;
    SelectionStateViewControllerDelegate* m_delegate = nullptr;
};

}  // namespace tdl::ui
