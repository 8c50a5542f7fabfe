/*
 * Builds one check box per category and keeps the boxes equal to the model in both directions. A
 * click passes the new state to setCategory; the model's news comes back through a small listener
 * object, which calls reload to set the boxes again. The listener is registered in reload, as the
 * model is not passed to the constructor, so the tab hears nothing until its first reload with a
 * model.
 */
#include "ui/shell/settings/ScanSettingsController.h"

#include "ui/shell/AppCategoryGroupType.h"
#include "ui/views/buttons/ResourceImage.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace tdl::ui {

using model::DisplayElement;

// Relays the model's news to the tab while the tab lives; told on the thread
// that switched, which is the main thread for the tab's own clicks.
class ScanSettingsController::Listener final : public model::CategoriesChangesListener {
public:
    explicit Listener(ScanSettingsController* tab) : m_tab(tab) {}
    void categoriesChanged(model::SettingsModel&) override
    {
        if (m_tab)
            m_tab->reload();
    }

private:
    // The model gets a shared pointer to the listener, which may therefore outlive the tab; this
    // pointer is null from then on and the news is dropped.
    QPointer<ScanSettingsController> m_tab;
};

ScanSettingsController::ScanSettingsController(QWidget* parent)
    : SettingsTabController(parent), m_listener(std::make_shared<Listener>(this))
{
    setObjectName(QStringLiteral("categoriesTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(8);
    layout->addWidget(new QLabel(QStringLiteral("Categories to search for:")));
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setAutoFillBackground(true);
    QPalette white = frame->palette();
    white.setColor(QPalette::Window, Qt::white);
    frame->setPalette(white);
    auto* rows = new QVBoxLayout(frame);
    rows->setContentsMargins(12, 6, 12, 6);
    rows->setSpacing(0);
    for (DisplayElement element : model::allDisplayElements) {
        const auto row = AppCategoryGroupType::elementType(element);
        auto* box = new QCheckBox(row.title());
        box->setObjectName(QStringLiteral("category_%1").arg(static_cast<int>(element)));
        box->setMinimumHeight(35);
        if (auto image = ResourceImage::named(row.iconName())) {
            box->setIcon(QIcon(image->pixmap({22, 22}, devicePixelRatioF())));
            box->setIconSize({22, 22});
        }
        // clicked, unlike toggled, stays silent when reload calls setChecked, so showing the
        // model's state does not stage it again.
        connect(box, &QCheckBox::clicked, this, [this, element](bool checked) {
            if (settings())
                settings()->setCategory(element, checked);
        });
        rows->addWidget(box);
        // A line goes between two rows and none after the last: four categories would get three
        // lines.
        if (element != model::allDisplayElements.back()) {
            auto* line = new QFrame;
            line->setFrameShape(QFrame::HLine);
            line->setStyleSheet(QStringLiteral("color: #dddddd"));
            rows->addWidget(line);
        }
        m_boxes[element] = box;
    }
    layout->addWidget(frame);
    auto* note = new QLabel(QStringLiteral("Categories that are off are left out of the next scan."));
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch(1);
}

ScanSettingsController::~ScanSettingsController() = default;

QCheckBox* ScanSettingsController::checkBox(DisplayElement element) const
{
    const auto it = m_boxes.find(element);
    return it == m_boxes.end() ? nullptr : it->second;
}

void ScanSettingsController::reload()
{
    // Comparing first avoids registering again on each reload, including those the listener itself
    // sets off.
    if (settings() && settings()->categoriesListener() != m_listener)
        settings()->setCategoriesListener(m_listener);
    // Without a model each box shows as checked.
    for (const auto& [element, box] : m_boxes)
        box->setChecked(!settings() || settings()->isCategoryEnabled(element, false));
}

}  // namespace tdl::ui
