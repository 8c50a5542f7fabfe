/*
 * Builds the empty state's widgets and passes button presses to the delegate. The constructor
 * creates and arranges everything once; afterwards the texts change through the two show methods,
 * while the buttons' visibility is changed from outside through the accessors. Both Rescan buttons
 * lead to the same delegate call, so the delegate need not know which arrangement was on screen.
 */
#include "ui/pages/empty/EmptyContentViewController.h"

#include "ui/views/buttons/kinds/AccentButton.h"
#include "ui/views/buttons/kinds/StandardLookButton.h"
#include "ui/views/colors/AppColors.h"
#include "ui/views/fonts/FontsFactory.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tdl::ui {

namespace {

// The label is returned without a parent; adding it to the view's layout gives it one, and with it
// an owner.
QLabel* makeLabel(const QString& name, const QFont& font, const QString& color)
{
    auto* label = new QLabel;
    label->setObjectName(name);
    // Search texts and names reach these labels as typed.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // A long search text continues on further lines instead of forcing the page wider.
    label->setWordWrap(true);
    label->setFont(font);
    // The widget hands out its palette read-only, so a copy is changed and set back.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(color));
    label->setPalette(palette);
    return label;
}

}  // namespace

EmptyContentViewController::EmptyContentViewController(QWidget* parent)
    : QWidget(parent),
      m_titleLabel(makeLabel(QStringLiteral("titleLabel"),
                             FontsFactory::fontWithName(FontsFactory::FontName::helveticaNeueLight, 26),
                             QStringLiteral("#484848"))),
      m_informativeLabel(makeLabel(QStringLiteral("informativeLabel"),
                                   FontsFactory::fontWithName(FontsFactory::FontName::helveticaNeue, 15),
                                   QStringLiteral("#6e7178"))),
      m_buttonsContainer(new QWidget), m_rescanButton(CustomButton::make<AccentButton>(QStringLiteral("Rescan"))),
      m_rescanAllButton(CustomButton::make<StandardLookButton>(QStringLiteral("Rescan All"))),
      m_singleRescan(CustomButton::make<AccentButton>(QStringLiteral("Rescan")))
{
    setObjectName(QStringLiteral("emptyContent"));
    // A plain child widget does not paint its own background by default; without this the Window
    // colour set below would not show.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, AppColors::contentBackground());
    setPalette(palette);

    m_buttonsContainer->setObjectName(QStringLiteral("buttonsContainer"));
    m_rescanButton->setObjectName(QStringLiteral("rescanButton"));
    m_rescanAllButton->setObjectName(QStringLiteral("rescanAllButton"));
    m_singleRescan->setObjectName(QStringLiteral("singleRescan"));
    for (QAbstractButton* button : {m_rescanButton, m_rescanAllButton, m_singleRescan})
        button->setMinimumWidth(120);

    // This layout belongs to the container, so hiding the container hides both of its buttons at
    // once.
    auto* pair = new QHBoxLayout(m_buttonsContainer);
    pair->setContentsMargins(0, 0, 0, 0);
    pair->setSpacing(12);
    pair->addStretch(1);
    pair->addWidget(m_rescanButton);
    pair->addWidget(m_rescanAllButton);
    pair->addStretch(1);

    auto* single = new QHBoxLayout;
    single->addStretch(1);
    single->addWidget(m_singleRescan);
    single->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 30, 40, 30);
    layout->setSpacing(14);
    // This stretch and the equal one at the end share the spare height, which keeps the content
    // vertically centred.
    layout->addStretch(1);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_informativeLabel);
    layout->addSpacing(8);
    layout->addWidget(m_buttonsContainer);
    layout->addLayout(single);
    layout->addStretch(1);

    // Passing this as the context object ends the connection when the view is destroyed.
    connect(m_rescanButton, &QAbstractButton::clicked, this, [this] { addCurrentPressed(); });
    connect(m_singleRescan, &QAbstractButton::clicked, this, [this] { addCurrentPressed(); });
    connect(m_rescanAllButton, &QAbstractButton::clicked, this, [this] { addAllPressed(); });

    // An explicitly hidden child stays hidden when its parent is shown, so no button appears until
    // a caller makes it visible.
    m_buttonsContainer->hide();
    m_singleRescan->hide();
    m_informativeLabel->hide();
}

void EmptyContentViewController::showTitle(const QString& text)
{
    m_titleLabel->setText(text);
}

void EmptyContentViewController::showDescription(const QString& text)
{
    // The layout skips a hidden label, so an empty description leaves no blank line between the
    // title and the buttons.
    m_informativeLabel->setHidden(text.isEmpty());
    m_informativeLabel->setText(text);
}

void EmptyContentViewController::addCurrentPressed()
{
    // The delegate's action may delete this view, so nothing may be done after the call; the same
    // holds for the other button.
    if (delegate)
        delegate->rescanCurrentCategory(*this);
}

void EmptyContentViewController::addAllPressed()
{
    if (delegate)
        delegate->rescanAllCategories(*this);
}

}  // namespace tdl::ui
