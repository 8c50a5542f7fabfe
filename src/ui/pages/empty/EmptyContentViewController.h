#pragma once

#include <QWidget>

class QAbstractButton;
class QLabel;

namespace tdl::ui {

class EmptyContentViewController;

// The buttons of the empty state.
class EmptyContentViewControllerDelegate {
public:
    virtual ~EmptyContentViewControllerDelegate() = default;
    virtual void rescanCurrentCategory(EmptyContentViewController& controller) = 0;
    virtual void rescanAllCategories(EmptyContentViewController& controller) = 0;
};

// A centred title over a description, and under them either the lone Rescan
// button or the pair Rescan and Rescan All (both hidden at first). Plain text
// only. Main thread.
class EmptyContentViewController final : public QWidget {
    Q_OBJECT
public:
    explicit EmptyContentViewController(QWidget* parent = nullptr);

    void showTitle(const QString& text);
    // Hidden when empty.
    void showDescription(const QString& text);

    QLabel& titleLabel() const { return *m_titleLabel; }
    QLabel& informativeLabel() const { return *m_informativeLabel; }
    QWidget& buttonsContainer() const { return *m_buttonsContainer; }
    QAbstractButton& singleRescan() const { return *m_singleRescan; }
    QAbstractButton& rescanButton() const { return *m_rescanButton; }
    QAbstractButton& rescanAllButton() const { return *m_rescanAllButton; }

    EmptyContentViewControllerDelegate* delegate = nullptr;

private:
    void addCurrentPressed();
    void addAllPressed();

    QLabel* m_titleLabel;
    QLabel* m_informativeLabel;
    QWidget* m_buttonsContainer;
    QAbstractButton* m_rescanButton;
    QAbstractButton* m_rescanAllButton;
    QAbstractButton* m_singleRescan;
};

}  // namespace tdl::ui
