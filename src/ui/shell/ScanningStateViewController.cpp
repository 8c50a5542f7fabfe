/*
 * Builds the scanning screen as a centred column and fills it on request: a title, a whole
 * percentage, a busy indicator and two lines of text. The constructor makes the labels without a
 * parent; adding them to the layouts hands them to this widget, which then deletes them. The
 * setters only overwrite label text, so they may be called in any order. The indicator's animation
 * follows the widget's own show and hide events, not the progress values.
 */
#include "ui/shell/ScanningStateViewController.h"

#include "ui/views/animation/CustomView.h"
#include "ui/views/fonts/FontsFactory.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tdl::ui {

namespace {

// Takes the colour as hex digits without the "#", which is added here. Plain text format keeps
// markup in a caller's string from being interpreted. The label has no parent, so the caller must
// place it in a layout.
QLabel* makeLabel(const QString& color, const QFont& font)
{
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #%1;").arg(color));
    return label;
}

}  // namespace

ScanningStateViewController::ScanningStateViewController(std::shared_ptr<foundation::Clock> clock, QWidget* parent)
    : QWidget(parent), m_titleLabel(makeLabel(QStringLiteral("484848"),
                                              FontsFactory::fontWithName(FontsFactory::FontName::helveticaNeue, 22))),
      m_scanProgressLabel(makeLabel(QStringLiteral("973F7C"),
                                    [] {
                                        QFont font =
                                            FontsFactory::fontWithName(FontsFactory::FontName::helveticaNeueMedium, 56);
                                        font.setStyleHint(QFont::SansSerif);
                                        return font;
                                    }())),
      m_infoLabel(makeLabel(QStringLiteral("484848"),
                            FontsFactory::fontWithName(FontsFactory::FontName::helveticaNeueMedium, 16))),
      m_waitLabel(
          makeLabel(QStringLiteral("484848"), FontsFactory::fontWithName(FontsFactory::FontName::helveticaNeue, 15))),
      m_progressView(new CustomView(std::move(clock)))
{
    setObjectName(QStringLiteral("scanningScreen"));
    // As a child widget the screen is filled with the palette's Window colour only when this flag
    // is set, so the flag and the palette change go together.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xf8, 0xf8, 0xf8));
    setPalette(palette);
    m_titleLabel->setObjectName(QStringLiteral("scanTitle"));
    m_scanProgressLabel->setObjectName(QStringLiteral("scanPercent"));
    m_waitLabel->setWordWrap(true);
    // Held at its size hint, so the layout cannot stretch or squeeze the indicator.
    m_progressView->setFixedSize(m_progressView->sizeHint());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 20, 30, 30);
    layout->setSpacing(6);
    // This stretch and the equal one at the end share the spare height, which keeps the column
    // centred vertically.
    layout->addStretch(1);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_scanProgressLabel);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_progressView);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addWidget(m_infoLabel);
    layout->addWidget(m_waitLabel);
    layout->addStretch(1);
    // Gives the percentage label a text before the first progress record; the other labels stay
    // empty until their setters run.
    showPercent(0);
}

void ScanningStateViewController::showTitle(const ScanningStateTitle& title)
{
    // An earlier custom folder leaves the label in rich text, so each call starts from plain text
    // again.
    m_titleLabel->setTextFormat(Qt::PlainText);
    if (std::holds_alternative<ScanningStateTitle::HomeFolder>(title.value)) {
        m_titleLabel->setText(QStringLiteral("Analyzing Home Folder"));
    } else if (const auto* many = std::get_if<ScanningStateTitle::MultipleFolders>(&title.value)) {
        m_titleLabel->setText(QStringLiteral("Analyzing %1 Folders").arg(many->count));
    } else {
        const auto& path = std::get<ScanningStateTitle::CustomFolder>(title.value).path;
        // Cuts the last component out of the path without copying it: "/data/photos//" loses its
        // trailing slashes, then gives "photos". A path with no slash is used whole.
        std::string_view view(path);
        while (view.size() > 1 && view.back() == '/')
            view.remove_suffix(1);
        const auto slash = view.rfind('/');
        const QString name = QString::fromUtf8(slash == std::string_view::npos ? view : view.substr(slash + 1));
        // The folder's name in the heavier weight; the name itself is escaped.
        m_titleLabel->setTextFormat(Qt::RichText);
        m_titleLabel->setText(
            QStringLiteral("Analyzing Folder <span style=\"font-weight:600\">%1</span>").arg(name.toHtmlEscaped()));
    }
}

void ScanningStateViewController::showPercent(float fraction)
{
    // Rounds down, so the screen never runs ahead of the scan: 0.427 gives 42, 1.0 gives 100 and
    // is held at 99, and -0.1 is raised to 0.
    const double percent = std::floor(static_cast<double>(fraction) * 100.0);
    // NaN and infinity are caught first and show 0, because converting them to int is undefined.
    const int shown = std::isfinite(percent) ? static_cast<int>(std::clamp(percent, 0.0, 99.0)) : 0;
    m_scanProgressLabel->setText(QStringLiteral("%1%").arg(shown));
}

void ScanningStateViewController::setInfo(const QString& step, const QString& description)
{
    m_infoLabel->setText(step);
    m_waitLabel->setText(description);
}

void ScanningStateViewController::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_progressView->addUntitled1Animation();
}

// Counterpart of showEvent: the animations are removed so that none runs while the screen is
// hidden.
void ScanningStateViewController::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_progressView->removeAllAnimations();
}

}  // namespace tdl::ui
