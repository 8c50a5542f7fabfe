/*
 * Stacks two plain child widgets in one column with no margins or gaps: the upper one has stretch
 * 1 and takes the spare height, while the lower one, with stretch 0, gets only what it asks for.
 */
#include "ui/pages/ContentWithBottomBarViewController.h"

#include <QVBoxLayout>

namespace tdl::ui {

ContentWithBottomBarViewController::ContentWithBottomBarViewController(QWidget* parent)
    : QWidget(parent), m_mainContainer(new QWidget(this)), m_bottomBarContainer(new QWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_mainContainer, 1);
    layout->addWidget(m_bottomBarContainer, 0);
    m_mainContainer->setObjectName(QStringLiteral("mainContainer"));
    m_bottomBarContainer->setObjectName(QStringLiteral("bottomBarContainer"));
}

}  // namespace tdl::ui
