#pragma once

#include "ui/pages/preview/PreviewInfoItem.h"

#include <QWidget>

#include <memory>
#include <optional>

class QLabel;

namespace tdl::ui {

class ColoredView;

// The file information pane's view: four rows of caption and date (created,
// modified, last opened, content created) with dividers between them. Empty
// while it has no item. Main thread.
class FileInfoViewController final : public QWidget {
    Q_OBJECT
public:
    explicit FileInfoViewController(QWidget* parent = nullptr);

    // Shows the item's creation and modification dates at once.
    void setItem(std::shared_ptr<PreviewInfoItem> item);
    const std::shared_ptr<PreviewInfoItem>& item() const { return m_item; }
    void setFetchedDates(std::optional<PreviewInfoItem::Date> lastOpened,
                         std::optional<PreviewInfoItem::Date> contentCreated);

    QLabel* creationDateValueLabel() const { return m_creationDateValueLabel; }
    QLabel* modificationDateValueLabel() const { return m_modificationDateValueLabel; }
    QLabel* lastOpenedDateValueLabel() const { return m_lastOpenedDateValueLabel; }
    QLabel* contentCreatedDateValueLabel() const { return m_contentCreatedDateValueLabel; }
    // Whether the rows are shown (there is an item).
    bool showsRows() const { return !m_content->isHidden(); }

    // A date as a value label shows it ("-" for none): the full date, then
    // the time of day with seconds, in the user's locale and time zone.
    static QString formattedDate(std::optional<PreviewInfoItem::Date> date);
    // The date's forms, longest first: the label shows the longest that fits.
    static QStringList formattedDates(std::optional<PreviewInfoItem::Date> date);

private:
    static void showDate(QLabel* label, std::optional<PreviewInfoItem::Date> date);
    void updateView();

    std::shared_ptr<PreviewInfoItem> m_item;
    QWidget* m_content = nullptr;
    QLabel* m_creationDateValueLabel = nullptr;
    QLabel* m_modificationDateValueLabel = nullptr;
    QLabel* m_lastOpenedDateValueLabel = nullptr;
    QLabel* m_contentCreatedDateValueLabel = nullptr;
};

}  // namespace tdl::ui
