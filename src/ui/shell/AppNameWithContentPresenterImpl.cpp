/*
 * Builds the right-hand area as a column: a header row, a one-pixel separator and the page. The
 * header's left part and the main part are containers, and showContent fills both from one page
 * and takes the header colour from it. The containers only display the views; the presenters own
 * them.
 */
#include "ui/shell/AppNameWithContentPresenterImpl.h"

#include "ui/frame/AppLayoutConst.h"
#include "ui/frame/AtomPresenterContainerImpl.h"
#include "ui/frame/CategoryMainContentPresenter.h"
#include "ui/views/colors/Palette.h"
#include "ui/views/fonts/FontsFactory.h"
#include "ui/views/small/ColoredView.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tdl::ui {

AppNameWithContentPresenterImpl::AppNameWithContentPresenterImpl() : m_view(new QWidget), m_header(new ColoredView)
{
    m_view->setObjectName(QStringLiteral("contentArea"));
    auto* layout = new QVBoxLayout(m_view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_header->setFixedHeight(AppLayoutConst::headerHeight);
    auto* headerLayout = new QHBoxLayout(m_header);
    headerLayout->setContentsMargins(0, 0, 16, 0);
    auto* left = new QWidget;
    m_leftContainer = std::make_unique<AtomPresenterContainerImpl>(left);
    // The left part takes all spare width, which pushes the name label to the right edge, 16 px
    // in.
    headerLayout->addWidget(left, 1);
    m_appNameLabel = new QLabel;
    m_appNameLabel->setTextFormat(Qt::PlainText);
    const QString name = QApplication::applicationDisplayName();
    // The fixed name is used only when the application has no display name set.
    m_appNameLabel->setText(name.isEmpty() ? QStringLiteral("Tandrel") : name);
    QFont font = FontsFactory::fontWithName(FontsFactory::FontName::helveticaNeueMedium, 22);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.2);
    m_appNameLabel->setFont(font);
    m_appNameLabel->setStyleSheet(QStringLiteral("color: #4E647A;"));
    headerLayout->addWidget(m_appNameLabel);
    layout->addWidget(m_header);
    auto* separator = new ColoredView;
    separator->setFixedHeight(1);
    separator->setBackgroundColor(Palette::appInfoBarBottomSeparatorColor());
    layout->addWidget(separator);
    auto* main = new QWidget;
    m_mainContainer = std::make_unique<AtomPresenterContainerImpl>(main);
    layout->addWidget(main, 1);
}

AppNameWithContentPresenterImpl::~AppNameWithContentPresenterImpl()
{
    // The pages belong to their presenters: take them out before the area goes.
    m_leftContainer->show(nullptr);
    m_mainContainer->show(nullptr);
    delete m_view.data();
}

// Only a plain pointer to the page is kept, so the caller must keep the page alive while
// shownContent may be used. The header parts and the body are changed together, so they belong to
// the same page.
void AppNameWithContentPresenterImpl::showContent(CategoryMainContentPresenter& page)
{
    m_shown = &page;
    m_leftContainer->show(page.topLeftView());
    m_header->setBackgroundColor(page.topBarColor());
    m_mainContainer->show(page.view());
}

}  // namespace tdl::ui
