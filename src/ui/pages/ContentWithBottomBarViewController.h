#pragma once

#include <QWidget>

namespace tdl::ui {

// A main area over a bottom bar along the lower edge; both are plain slots
// that container presenters fill. The bar has no height of its own until one
// is set: until then it is as tall as what it shows. Main thread.
class ContentWithBottomBarViewController final : public QWidget {
    Q_OBJECT
public:
    explicit ContentWithBottomBarViewController(QWidget* parent = nullptr);

    QWidget& mainContainer() const { return *m_mainContainer; }
    QWidget& bottomBarContainer() const { return *m_bottomBarContainer; }

private:
    QWidget* m_mainContainer;
    QWidget* m_bottomBarContainer;
};

}  // namespace tdl::ui
