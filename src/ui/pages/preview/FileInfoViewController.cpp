/*
 * Builds and fills a pane of captioned dates. Two dates come from the item through setItem(), the
 * other two later through setFetchedDates(), and both paths end in showDate(). There a date
 * becomes a list of texts, longest first, from which the label picks one by its current width, and
 * picks again whenever it is resized.
 */
#include "ui/pages/preview/FileInfoViewController.h"

#include "ui/views/colors/AppColors.h"
#include "ui/views/colors/Palette.h"
#include "ui/views/fonts/FontsFactory.h"
#include "ui/views/small/ColoredView.h"

#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include <chrono>

namespace tdl::ui {

namespace {

// The time of day with seconds and without the time zone: the locale's long
// time format with its zone dropped.
QString mediumTimeFormat(const QLocale& locale)
{
    QString format = locale.timeFormat(QLocale::LongFormat);
    // The zone mark goes together with a neighbouring space where it has one: "HH:mm:ss t" and "t
    // HH:mm:ss" both become "HH:mm:ss". The last removal takes any mark still left, such as the
    // rest of "tttt".
    format.remove(QStringLiteral(" t"));
    format.remove(QStringLiteral("t "));
    format.remove(QLatin1Char('t'));
    return format.trimmed();
}

QLabel* caption(const QString& text)
{
    auto* label = new QLabel(text);
    // Plain text keeps QLabel from guessing whether the string is rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(FontsFactory::fontWithName(FontsFactory::FontName::helveticaNeue, 12));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Palette::hex(QStringLiteral("8A8A8A")));
    label->setPalette(palette);
    return label;
}

// A date in the longest of its forms that fits the label's width, so that a
// narrow pane shows a shorter date rather than a clipped one.
class DateLabel final : public QLabel {
public:
    DateLabel() : QLabel(QStringLiteral("-")) {}
    void setForms(QStringList forms)
    {
        m_forms = std::move(forms);
        fit();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        fit();
    }

private:
    void fit()
    {
        if (m_forms.isEmpty())
            return;
        // With forms 200, 150 and 100 pixels wide, a room of 160 picks the second. A room of 80
        // fits none, so the last is taken anyway; it is recognised by its address, as two forms
        // could have equal text.
        const int room = contentsRect().width();
        for (const QString& form : m_forms)
            if (fontMetrics().horizontalAdvance(form) <= room || &form == &m_forms.back()) {
                // Setting an unchanged text again would only cause needless layout work.
                if (text() != form)
                    setText(form);
                return;
            }
    }

    // Kept whole, not just the form shown, so that a wider label can return to a longer one.
    QStringList m_forms;
};

QLabel* value(const QFont& font)
{
    auto* label = new DateLabel;
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The width hint is ignored so that the layout alone decides the width. Otherwise the text
    // shown would influence the room it is chosen by, and a long date could keep the pane from
    // narrowing.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Palette::hex(QStringLiteral("363636")));
    label->setPalette(palette);
    return label;
}

ColoredView* divider()
{
    auto* view = new ColoredView;
    view->setBackgroundColor(QColor::fromRgbF(234 / 255.0, 235 / 255.0, 241 / 255.0, 1.0));
    view->setFixedHeight(1);
    return view;
}

}  // namespace

QString FileInfoViewController::formattedDate(std::optional<PreviewInfoItem::Date> date)
{
    // Safe to take the front: the list has one entry for no date and three otherwise.
    return formattedDates(date).front();
}

QStringList FileInfoViewController::formattedDates(std::optional<PreviewInfoItem::Date> date)
{
    if (!date)
        return {QStringLiteral("-")};
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(date->time_since_epoch()).count();
    // Without a zone argument Qt gives local time, so the texts below are in the user's time zone.
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(ms);
    const QLocale locale;
    const QString time = locale.toString(when.time(), mediumTimeFormat(locale));
    // The first two forms share the time text and differ only in the date; the third takes both
    // from the locale's short format.
    return {locale.toString(when.date(), QLocale::LongFormat) + QStringLiteral(", ") + time,
            locale.toString(when.date(), QStringLiteral("d MMM yyyy")) + QStringLiteral(", ") + time,
            locale.toString(when, QLocale::ShortFormat)};
}

void FileInfoViewController::showDate(QLabel* label, std::optional<PreviewInfoItem::Date> date)
{
    // The cast holds because every label passed here was made by value(), which creates a
    // DateLabel. A plain QLabel would make it undefined behaviour.
    static_cast<DateLabel*>(label)->setForms(formattedDates(date));
}

FileInfoViewController::FileInfoViewController(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FileInfoViewController"));
    // A plain child widget does not paint its palette's window colour unless this is set.
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, AppColors::contentBackground());
    setPalette(background);

    QFont font = FontsFactory::fontWithName(FontsFactory::FontName::system, 12);
    font.setWeight(QFont::Light);

    m_creationDateValueLabel = value(font);
    m_modificationDateValueLabel = value(font);
    m_lastOpenedDateValueLabel = value(font);
    m_contentCreatedDateValueLabel = value(font);

    // The rows live in a child that hides while there is no item: hiding the
    // view itself would make it a window of its own when shown again before
    // the page has put it in its slot.
    m_content = new QWidget;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_content);
    auto* layout = new QGridLayout(m_content);
    layout->setContentsMargins(12, 6, 12, 6);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(6);
    const std::pair<const char*, QLabel*> rows[] = {
        {"Created", m_creationDateValueLabel},
        {"Modified", m_modificationDateValueLabel},
        {"Last opened", m_lastOpenedDateValueLabel},
        {"Content created", m_contentCreatedDateValueLabel},
    };
    // Captions land on grid rows 0, 2, 4 and 6, with dividers on 1, 3 and 5 between them.
    int row = 0;
    for (const auto& [text, label] : rows) {
        if (row > 0)
            layout->addWidget(divider(), row++, 0, 1, 2);
        layout->addWidget(caption(QString::fromLatin1(text)), row, 0);
        layout->addWidget(label, row, 1);
        ++row;
    }
    // The closing divider takes row 7, and the empty row 8 gets all spare height, which keeps the
    // dates together at the top.
    layout->addWidget(divider(), row++, 0, 1, 2);
    layout->setRowStretch(row, 1);
    layout->setColumnStretch(1, 1);
    // There is no item yet, so this call hides the rows; it needs m_content and the labels to
    // exist.
    updateView();
}

void FileInfoViewController::setItem(std::shared_ptr<PreviewInfoItem> item)
{
    m_item = std::move(item);
    updateView();
}

void FileInfoViewController::updateView()
{
    // Without an item the labels keep their old texts, out of sight in the hidden child.
    m_content->setVisible(m_item != nullptr);
    if (!m_item)
        return;
    showDate(m_creationDateValueLabel, m_item->creationDate());
    showDate(m_modificationDateValueLabel, m_item->modificationDate());
}

void FileInfoViewController::setFetchedDates(std::optional<PreviewInfoItem::Date> lastOpened,
                                             std::optional<PreviewInfoItem::Date> contentCreated)
{
    showDate(m_lastOpenedDateValueLabel, lastOpened);
    showDate(m_contentCreatedDateValueLabel, contentCreated);
}

}  // namespace tdl::ui
