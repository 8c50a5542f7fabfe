/*
 * Shows a category's title above one centred line of text, and replaces that line with the amount
 * found once the model answers. Both constructors go through build(), which must run before the
 * text getters, as it creates the labels they read. configure() starts the request and passes on
 * whether the category has content. The reply can arrive after the page is destroyed, so m_alive
 * tells it whether the labels may still be touched.
 */
#include "ui/shell/CategoryPlaceholderPage.h"

#include "foundation/FileSize.h"
#include "model/app/DisplayElementTexts.h"
#include "ui/shell/ShellModelGateway.h"
#include "ui/views/colors/AppColors.h"
#include "ui/views/colors/Palette.h"
#include "ui/views/fonts/FontsFactory.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tdl::ui {

CategoryPlaceholderPage::CategoryPlaceholderPage(QString title, QString message)
{
    build(title, message);
}

CategoryPlaceholderPage::CategoryPlaceholderPage(model::DisplayElement element,
                                                 std::shared_ptr<ShellModelGateway> model,
                                                 std::shared_ptr<foundation::SerialExecutor> mainQueue)
    : m_element(element), m_model(std::move(model)), m_mainQueue(std::move(mainQueue))
{
    build(QString::fromUtf8(model::title(element)), QStringLiteral("Looking at what was found…"));
}

CategoryPlaceholderPage::~CategoryPlaceholderPage()
{
    // Dropping the sole strong reference expires the weak copy held by a pending reply before the
    // labels go. The view's QPointer is null if a parent widget has already deleted it, and
    // deleting null does nothing.
    m_alive.reset();
    delete m_view.data();
}

void CategoryPlaceholderPage::build(const QString& title, const QString& message)
{
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("categoryPage"));
    m_view->setAutoFillBackground(true);
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Window, AppColors::contentBackground());
    m_view->setPalette(palette);
    auto* layout = new QVBoxLayout(m_view);
    layout->setContentsMargins(40, 40, 40, 40);
    layout->setSpacing(12);
    // The stretches of 2 above and 3 below set the text a little over the middle: of 500 spare
    // pixels, about 200 go above and 300 below.
    layout->addStretch(2);
    m_title = new QLabel(title);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignHCenter);
    m_title->setFont(FontsFactory::fontWithName(FontsFactory::FontName::helveticaNeueMedium, 24));
    m_title->setStyleSheet(QStringLiteral("color: #4c4e54;"));
    m_message = new QLabel(message);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setAlignment(Qt::AlignHCenter);
    m_message->setWordWrap(true);
    m_message->setFont(FontsFactory::fontWithName(FontsFactory::FontName::helveticaNeue, 15));
    m_message->setStyleSheet(QStringLiteral("color: #818795;"));
    layout->addWidget(m_title);
    layout->addWidget(m_message);
    layout->addStretch(3);
}

std::optional<QColor> CategoryPlaceholderPage::topBarColor() const
{
    return Palette::hex(QStringLiteral("f8f8f8"));
}

QString CategoryPlaceholderPage::titleText() const
{
    return m_title->text();
}

QString CategoryPlaceholderPage::messageText() const
{
    return m_message->text();
}

void CategoryPlaceholderPage::configure(std::function<void(bool hasContent)> completion)
{
    if (!m_element || !m_model) {
        m_mainQueue->async([completion = std::move(completion)] { completion(false); });
        return;
    }
    // The answer is bound to no receiver: the coordinator hears of the
    // content even when the page has gone; only the text needs the page.
    m_model->getAppTabs([this, alive = std::weak_ptr<bool>(m_alive), element = *m_element,
                         completion = std::move(completion)](model::GetAppTabsRequest::Tabs tabs) {
        const auto it = tabs.find(element);
        // A missing entry and an entry with a null pointer both count as 0, so either one answers
        // false. A size of 4096 sets the message and answers true.
        const std::int64_t size = it == tabs.end() || !it->second ? 0 : it->second->size();
        if (!alive.expired() && size > 0)
            m_message->setText(
                QStringLiteral("%1 found")
                    .arg(QString::fromStdString(foundation::FileSize::convertToShortStringFromFileSize(size))));
        completion(size > 0);
    });
}

}  // namespace tdl::ui
