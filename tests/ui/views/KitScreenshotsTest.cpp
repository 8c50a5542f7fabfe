/*
 * Renders pages of widgets and hands them to saveScreenshot, whose result each test expects to be
 * true. Button pages go through buttonSheet, which takes a list of names and factories and builds
 * a grid with one fresh button per state. The other pages are put together by hand on a Page. The
 * two animation tests share a FakeClock with their views and move it themselves, so the moment
 * drawn does not depend on how fast the test runs. Each test asks for the application first,
 * because no widget can be built without one.
 */
#include "foundation/ManualExecutor.h"
#include "ui/views/animation/CustomView.h"
#include "ui/views/animation/ScanProgressAnimatingView.h"
#include "ui/views/buttons/BlackRadioButton.h"
#include "ui/views/buttons/DarkBlueUnderlineTitleButton.h"
#include "ui/views/buttons/kinds/AccentButton.h"
#include "ui/views/buttons/kinds/BackToScanResultsCustomButton.h"
#include "ui/views/buttons/kinds/ButtonVCArrowLeftRight.h"
#include "ui/views/buttons/kinds/ButtonVCStartOver.h"
#include "ui/views/buttons/kinds/ButtonVCStartOverSmall.h"
#include "ui/views/buttons/kinds/ButtonVCStopScan.h"
#include "ui/views/buttons/kinds/ButtonVCStopScanSmall.h"
#include "ui/views/buttons/kinds/CancelButton.h"
#include "ui/views/buttons/kinds/CompactActionButton.h"
#include "ui/views/buttons/kinds/ConfirmAccessToHomeFolderButton.h"
#include "ui/views/buttons/kinds/ConfirmButton.h"
#include "ui/views/buttons/kinds/CustomCheckboxInSelectedFiles.h"
#include "ui/views/buttons/kinds/CustomFirstButtonInHelperMessage.h"
#include "ui/views/buttons/kinds/CustomFirstButtonInSelectedFiles.h"
#include "ui/views/buttons/kinds/CustomRemoveButtonInBottomBar.h"
#include "ui/views/buttons/kinds/CustomSecondButtonInHelperMessage.h"
#include "ui/views/buttons/kinds/CustomSecondButtonInSelectedFiles.h"
#include "ui/views/buttons/kinds/LinkCustomButton.h"
#include "ui/views/buttons/kinds/ListFilterCustomButton.h"
#include "ui/views/buttons/kinds/ListSelectAllCustomButton.h"
#include "ui/views/buttons/kinds/ListSortTypeCustomButton.h"
#include "ui/views/buttons/kinds/NewItemBadgeButton.h"
#include "ui/views/buttons/kinds/NextButton.h"
#include "ui/views/buttons/kinds/OfferNoCustomButton.h"
#include "ui/views/buttons/kinds/OfferYesCustomButton.h"
#include "ui/views/buttons/kinds/RateFeedbackCustomButton.h"
#include "ui/views/buttons/kinds/RateFirstScreenButton.h"
#include "ui/views/buttons/kinds/RateMeButton.h"
#include "ui/views/buttons/kinds/ReviewAndRemoveButton.h"
#include "ui/views/buttons/kinds/SelectAllFilesCustomButton.h"
#include "ui/views/buttons/kinds/SelectSeviceFilesCustomButton.h"
#include "ui/views/buttons/kinds/ShowAllItemsWideFilterCustomButton.h"
#include "ui/views/buttons/kinds/ShowApplicationBottomBarButton.h"
#include "ui/views/buttons/kinds/ShowHiddenItemsFilterCustomButton.h"
#include "ui/views/buttons/kinds/StandardLookButton.h"
#include "ui/views/buttons/kinds/SupportDialogCheckbox.h"
#include "ui/views/buttons/kinds/SupportDialogCustomButton.h"
#include "ui/views/buttons/kinds/UnremovedHintButton.h"
#include "ui/views/buttons/kinds/UnremovedHintButtonWithIcon.h"
#include "ui/views/colors/Palette.h"
#include "ui/views/fonts/FontsFactory.h"
#include "ui/views/markup/MarkupStyleBridge.h"
#include "ui/views/markup/MarkupStyleBridgePredefined.h"
#include "ui/views/rows/FileCellDrawObject.h"
#include "ui/views/small/ColoredDupView.h"
#include "ui/views/small/ColoredView.h"
#include "ui/views/small/SeparatorView.h"
#include "ui/views/text/CrispLabel.h"
#include "ui/views/text/LinkTextView.h"
#include "ui/views/text/MultilineWordWrapTextField.h"
#include "ui/views/text/UneditableTextView.h"
#include "ui/views/toolbar/ToolbarView.h"

#include "ui/support/Screenshots.h"
#include "ui/support/UiTestApplication.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

using namespace tdl::ui;
using tdl::uitest::saveScreenshot;

// The kit's gallery: every button kind in its four states, the text views,
// the animations at a few clock times, the toolbar and the small views.
// `make screenshots` writes them to build/screenshots/; in a plain test run
// they are rendered and dropped, which still exercises every paint path.

namespace {

// The order matters: buttonSheet casts its column index, 0 to 3, to this type, and takes the
// column headings from a separate array in the same order. A state added or moved here needs the
// same change there, in the array and in both loop bounds.
enum class State {
    normal,
    hover,
    pressed,
    disabled
};

// Expects a new button in its normal state. Nothing is undone, so calling it twice on one button
// would add the second state to the first.
void putInState(CustomButton& button, State state)
{
    switch (state) {
    case State::normal: break;
    case State::hover: {
        // The attribute is what underMouse() reports, while the event runs the button's enter
        // handling. Setting both covers painting that asks for the attribute as well as images
        // that are swapped on the event. The real pointer plays no part.
        button.setAttribute(Qt::WA_UnderMouse, true);
        QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
        QApplication::sendEvent(&button, &enter);
        break;
    }
    case State::pressed: button.setDown(true); break;
    case State::disabled: button.setEnabled(false); break;
    }
}

// Makes a small label, heavier and in the common text colour when strong is set. Without a parent
// the caller has to put it in a layout that ends up on a widget, which then owns it.
QLabel* caption(const QString& text, QWidget* parent = nullptr, bool strong = false)
{
    auto* label = new QLabel(text, parent);
    // Plain text keeps QLabel from guessing at rich text, so a caption with angle brackets would
    // appear as written.
    label->setTextFormat(Qt::PlainText);
    // font() and palette() give copies to change, so both have to be set back on the label to take
    // effect.
    QFont font = label->font();
    font.setPixelSize(strong ? 13 : 12);
    font.setWeight(strong ? QFont::DemiBold : QFont::Normal);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText,
                     strong ? Palette::commonTextColor() : Palette::hex(QStringLiteral("818795")));
    label->setPalette(palette);
    return label;
}

// A page of the gallery: a white sheet with a title, like a settings pane.
struct Page {
    // The sheet is a direct member and owns its layout and, through it, the widgets added. They
    // all go when the Page goes, so pointers to them must not be used after that.
    QWidget sheet;
    QVBoxLayout* layout;
    explicit Page(const QString& title)
    {
        // A child widget does not fill its own background unless told to, and a sheet may be drawn
        // without a window; with this set it paints the white from its palette.
        sheet.setAutoFillBackground(true);
        QPalette palette = sheet.palette();
        palette.setColor(QPalette::Window, Qt::white);
        sheet.setPalette(palette);
        layout = new QVBoxLayout(&sheet);
        layout->setContentsMargins(24, 20, 24, 24);
        layout->setSpacing(14);
        auto* heading = caption(title, &sheet, true);
        // The strong caption arrives at 13 pixels; only the size is raised to 16, and the weight
        // and colour stay.
        QFont font = heading->font();
        font.setPixelSize(16);
        heading->setFont(font);
        layout->addWidget(heading);
    }
};

using Maker = std::function<CustomButton*(QWidget*)>;

// Hides the button type behind one Maker signature, so that buttons of different classes fit in
// the same list of rows. The button is not made here but on each call of the returned function.
template <typename Kind> Maker kind(const char* title, ViewSettings settings = {})
{
    // The capture copies the settings but only the pointer to the title, so the title must outlive
    // the Maker. String literals, as used below, do.
    return [=](QWidget* parent) { return CustomButton::make<Kind>(QString::fromUtf8(title), parent, settings); };
}

// An aggregate, so a row can be written as {name, maker} and stays on the light sheet, or as
// {name, maker, true} for the dark band.
struct Row {
    const char* name;
    Maker make;
    // Kinds with white text are shown on a dark band, as the screens place them.
    bool onDark = false;
};

// Lays out one line per Row: the name in column 0 and the four states in columns 1 to 4, under a
// heading line in grid row 0. For example, the pressed button (c = 2) of the second Row lands in
// grid row 2, column 3. An empty list would give a page with headings only.
void buttonSheet(const QString& file, const QString& title, const std::vector<Row>& rows)
{
    Page page(title);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(10);
    const char* states[] = {"normal", "hover", "pressed", "disabled"};
    for (int c = 0; c < 4; ++c)
        grid->addWidget(caption(QString::fromLatin1(states[c])), 0, c + 1, Qt::AlignHCenter);
    // Starts at 1 because grid row 0 holds the state names.
    int r = 1;
    for (const Row& row : rows) {
        grid->addWidget(caption(QString::fromLatin1(row.name)), r, 0, Qt::AlignVCenter);
        for (int c = 0; c < 4; ++c) {
            auto* cell = new ColoredView;
            if (row.onDark)
                cell->setBackgroundColor(Palette::hex(QStringLiteral("4f6bb3")));
            auto* cellLayout = new QHBoxLayout(cell);
            cellLayout->setContentsMargins(8, 6, 8, 6);
            // The Maker runs once per cell, so the four states are four separate buttons and none
            // carries over what was done to another. The cell becomes the parent and owns the
            // button.
            CustomButton* button = row.make(cell);
            cellLayout->addWidget(button, 0, Qt::AlignCenter);
            // Applied after the Maker has finished, so a state comes on top of whatever the row
            // set up itself, such as a checked box or a right arrow.
            putInState(*button, static_cast<State>(c));
            grid->addWidget(cell, r, c + 1);
        }
        ++r;
    }
    // The grid had no widget until now. Adding it to the page's layout makes the sheet the parent
    // of every caption and cell, which is what lets them be drawn with the sheet and freed with
    // it.
    page.layout->addLayout(grid);
    // The sheet is not shown here, so it has to be given the size its layout asks for before it is
    // drawn.
    page.sheet.adjustSize();
    EXPECT_TRUE(saveScreenshot(page.sheet, file));
}

// Converts to a duration of double, which keeps the fraction: 1400 ms gives 1.4, where whole
// seconds would give 1.
double secondsAt(const std::shared_ptr<tdl::foundation::FakeClock>& clock)
{
    return std::chrono::duration<double>(clock->now().time_since_epoch()).count();
}

}  // namespace

TEST(KitScreenshotsTest, FilledAndOutlinedButtons)
{
    tdl::uitest::application();
    // Each pair names the class as a caption and as the template argument. The two are not tied
    // together, so a renamed class needs both changed.
    buttonSheet(QStringLiteral("buttons-filled"), QStringLiteral("Buttons with backgrounds"),
                {
                    {"AccentButton", kind<AccentButton>("Remove")},
                    {"ReviewAndRemoveButton", kind<ReviewAndRemoveButton>("Review and Remove")},
                    {"StandardLookButton", kind<StandardLookButton>("Cancel")},
                    {"CustomFirstButtonInSelectedFiles", kind<CustomFirstButtonInSelectedFiles>("Select All")},
                    {"CustomSecondButtonInSelectedFiles", kind<CustomSecondButtonInSelectedFiles>("Deselect")},
                    {"CustomRemoveButtonInBottomBar", kind<CustomRemoveButtonInBottomBar>("Remove 12 Files")},
                    {"CustomFirstButtonInHelperMessage", kind<CustomFirstButtonInHelperMessage>("Show Me")},
                    {"CustomSecondButtonInHelperMessage", kind<CustomSecondButtonInHelperMessage>("Not Now")},
                    {"ConfirmAccessToHomeFolderButton", kind<ConfirmAccessToHomeFolderButton>("Allow Access")},
                    {"OfferYesCustomButton", kind<OfferYesCustomButton>("Yes, Gladly")},
                    {"OfferNoCustomButton", kind<OfferNoCustomButton>("No, Thanks")},
                });
}

TEST(KitScreenshotsTest, TextButtons)
{
    tdl::uitest::application();
    buttonSheet(QStringLiteral("buttons-text"), QStringLiteral("Text buttons"),
                {
                    {"ListFilterCustomButton", kind<ListFilterCustomButton>("All Files")},
                    {"ListSortTypeCustomButton", kind<ListSortTypeCustomButton>("Sort by Size")},
                    {"ListSelectAllCustomButton", kind<ListSelectAllCustomButton>("Select All")},
                    {"SelectAllFilesCustomButton", kind<SelectAllFilesCustomButton>("Select All Files")},
                    {"SelectSeviceFilesCustomButton", kind<SelectSeviceFilesCustomButton>("Select Service Files")},
                    {"BackToScanResultsCustomButton", kind<BackToScanResultsCustomButton>("Back to Results")},
                    {"ShowHiddenItemsFilterCustomButton", kind<ShowHiddenItemsFilterCustomButton>("Show Hidden")},
                    {"ShowAllItemsWideFilterCustomButton", kind<ShowAllItemsWideFilterCustomButton>("Show All Items")},
                    {"ShowApplicationBottomBarButton", kind<ShowApplicationBottomBarButton>("Open in Files")},
                    {"SupportDialogCustomButton", kind<SupportDialogCustomButton>("Contact Support")},
                    {"RateFeedbackCustomButton", kind<RateFeedbackCustomButton>("Send Feedback")},
                    {"RateMeButton", kind<RateMeButton>("Rate Tandrel")},
                    {"CancelButton", kind<CancelButton>("Cancel")},
                    {"CompactActionButton", kind<CompactActionButton>("Details")},
                    {"UnremovedHintButton", kind<UnremovedHintButton>("Why not removed?")},
                    {"UnremovedHintButtonWithIcon", kind<UnremovedHintButtonWithIcon>("Locked file")},
                    {"LinkCustomButton", kind<LinkCustomButton>("Learn more")},
                    {"CustomCheckboxInSelectedFiles", kind<CustomCheckboxInSelectedFiles>("Only selected")},
                    {"CustomCheckboxInSelectedFiles (on)",
                     [](QWidget* parent) {
                         // A plain kind() row cannot set anything after construction, so this
                         // Maker checks the box itself. It runs for each of the four cells, so the
                         // box is checked in the hover, pressed and disabled columns too.
                         auto* b =
                             CustomButton::make<CustomCheckboxInSelectedFiles>(QStringLiteral("Only selected"), parent);
                         b->setChecked(true);
                         return b;
                     }},
                    {"SupportDialogCheckbox", kind<SupportDialogCheckbox>("Attach system details")},
                    {"ConfirmButton", kind<ConfirmButton>("Confirm"), true},
                    {"NextButton", kind<NextButton>("Next"), true},
                    {"RateFirstScreenButton", kind<RateFirstScreenButton>("Rate Now"), true},
                    {"NewItemBadgeButton", kind<NewItemBadgeButton>("NEW"), true},
                });
}

TEST(KitScreenshotsTest, IconButtons)
{
    tdl::uitest::application();
    buttonSheet(QStringLiteral("buttons-icons"), QStringLiteral("Icon buttons of the left column"),
                {
                    {"ButtonVCStartOver", kind<ButtonVCStartOver>("")},
                    {"ButtonVCStopScan", kind<ButtonVCStopScan>("")},
                    {"ButtonVCArrowLeftRight", kind<ButtonVCArrowLeftRight>("")},
                    {"ButtonVCArrowLeftRight (right)",
                     [](QWidget* parent) {
                         // Switches the arrow before the button is returned, so the later state
                         // change already works with the right-hand images.
                         auto* b = CustomButton::make<ButtonVCArrowLeftRight>(QString(), parent);
                         b->showRightArrow();
                         return b;
                     }},
                    {"ButtonVCStartOverSmall", kind<ButtonVCStartOverSmall>("")},
                    {"ButtonVCStopScanSmall", kind<ButtonVCStopScanSmall>("")},
                });
}

TEST(KitScreenshotsTest, TextViews)
{
    tdl::uitest::application();
    Page page(QStringLiteral("Text views"));
    // A fixed width makes the wrapping texts break in the same place whatever their natural width.
    // With side margins of 24 each, 560 leaves 512 pixels for the content.
    page.sheet.setFixedWidth(560);

    auto* access = new LinkTextView;
    access->setText(MarkupStyleBridgePredefined::grandAccessMarkupStyleBridge().convertString(
        QStringLiteral("Tandrel needs to read your <b>Home</b> folder")));
    page.layout->addWidget(caption(QStringLiteral("LinkTextView with the folder-access style")));
    page.layout->addWidget(access);

    MarkupStyleBridge help;
    ParagraphStyle wrapping;
    help.setParagraphStyle(wrapping, QString());
    QFont body = FontsFactory::fontWithName(FontsFactory::FontName::helveticaNeue, 14);
    help.setFont(body, QString());
    help.setForegroundColor(Palette::commonTextColor(), QString());
    // A copy of the body font, so bold text differs in weight only and keeps its family and size.
    QFont bold = body;
    bold.setWeight(QFont::DemiBold);
    help.setFont(bold, QStringLiteral("b"));
    // The link's colour, underline and target are set one by one under the same tag name, "a"; the
    // text converted below has to use that tag to get them.
    help.setForegroundColor(Palette::hex(QStringLiteral("2e6cb6")), QStringLiteral("a"));
    help.setUnderlineStyle(1, QStringLiteral("a"));
    help.setLink(QUrl(QStringLiteral("https://example.org/help")), QStringLiteral("a"));
    auto* wrapped = new LinkTextView;
    // Only the file name goes through prepareString, so its angle brackets come out as text. The
    // pieces around it are passed as they are, because their b, br and a tags are meant to be read
    // as markup. Preparing the whole sentence would show those tags too.
    wrapped->setText(help.convertString(
        QStringLiteral("Files are moved to the <b>Trash</b>, so you can put them back. A file named ") +
        MarkupStyleBridge::prepareString(QStringLiteral("<img src=x>")) +
        QStringLiteral(" shows as text.<br>Read <a>how removal works</a>.")));
    page.layout->addWidget(caption(QStringLiteral("LinkTextView, wrapping, with a link")));
    page.layout->addWidget(wrapped);

    auto* field = new MultilineWordWrapTextField(QStringLiteral(
        "The file could not be moved to the Trash because the volume is read-only. Copy it elsewhere or remove "
        "it permanently."));
    page.layout->addWidget(caption(QStringLiteral("MultilineWordWrapTextField")));
    page.layout->addWidget(field);

    auto* sharp = new CrispLabel(QStringLiteral("12 files, 1.4 GB"));
    page.layout->addWidget(caption(QStringLiteral("CrispLabel")));
    page.layout->addWidget(sharp);

    auto* links = new QHBoxLayout;
    links->addWidget(new DarkBlueUnderlineTitleButton(QStringLiteral("Take the tour")));
    links->addSpacing(16);
    auto* radio = new BlackRadioButton(QStringLiteral("Move to Trash"));
    radio->setChecked(true);
    links->addWidget(radio);
    links->addWidget(new BlackRadioButton(QStringLiteral("Remove permanently")));
    links->addStretch();
    page.layout->addWidget(caption(QStringLiteral("DarkBlueUnderlineTitleButton, BlackRadioButton")));
    page.layout->addLayout(links);
    page.sheet.adjustSize();
    // Wrapping texts learn their width from the first layout, then ask again.
    page.sheet.show();
    // Delivers the layout requests still waiting in the event queue, so the second adjustSize
    // works with the heights for the real width. No event loop runs here to deliver them
    // otherwise.
    QCoreApplication::sendPostedEvents();
    page.sheet.adjustSize();
    // Guards the picture: the wrapped text must have exactly the height it asks for at its final
    // width, or lines would be cut off or a gap left below.
    EXPECT_EQ(wrapped->height(), wrapped->heightForWidth(wrapped->width()));
    EXPECT_TRUE(saveScreenshot(page.sheet, QStringLiteral("text-views")));
}

TEST(KitScreenshotsTest, BusyIndicatorAtClockTimes)
{
    tdl::uitest::application();
    // One clock for all four views: moving it moves them all, which is why they cannot simply be
    // drawn in a single pass at different times.
    auto clock = std::make_shared<tdl::foundation::FakeClock>();
    Page page(QStringLiteral("Busy indicator (CustomView) at 0, 0.35, 0.7 and 1.05 s"));
    auto* row = new QHBoxLayout;
    // Borrowed pointers for the drawing loop; once the row is added to the page, the sheet owns
    // the views.
    std::vector<CustomView*> views;
    for (int i = 0; i < 4; ++i) {
        auto* view = new CustomView(clock);
        view->setFixedSize(400, 400);
        view->addUntitled1Animation();
        views.push_back(view);
        row->addWidget(view);
    }
    page.layout->addLayout(row);
    page.sheet.adjustSize();
    // Each view is drawn at its own time: render one by one into the sheet's picture.
    QPixmap sheet = page.sheet.grab();
    QPainter painter(&sheet);
    // Draws view i after i steps of 350 ms, so at 0, 350, 700 and 1050 ms, the times in the title.
    // Drawing has to come before the advance, or the first view would already be at 350 ms. mapTo
    // gives the view's place on the sheet, so it lands over its own image from the grab.
    for (int i = 0; i < 4; ++i) {
        views[i]->render(&painter, views[i]->mapTo(&page.sheet, QPoint(0, 0)));
        clock->advance(std::chrono::milliseconds(350));
    }
    // The painter has to let go of the pixmap before the label takes it.
    painter.end();
    // saveScreenshot is given widgets, so the finished picture is wrapped in a label of the same
    // size.
    QLabel picture;
    picture.setPixmap(sheet);
    picture.resize(sheet.size());
    EXPECT_TRUE(saveScreenshot(picture, QStringLiteral("busy-indicator")));
    // The clock also advances after the last view: 4 x 0.35 = 1.4 s in all. The tolerance allows
    // for the rounding of doubles.
    EXPECT_NEAR(secondsAt(clock), 1.4, 1e-9);
}

TEST(KitScreenshotsTest, ProgressSphereAtClockTimes)
{
    tdl::uitest::application();
    auto clock = std::make_shared<tdl::foundation::FakeClock>();
    Page page(QStringLiteral("Progress sphere (ScanProgressAnimatingView) at 50 %, 23 % and 87 %"));
    auto* row = new QHBoxLayout;
    std::vector<ScanProgressAnimatingView*> views;
    const float progress[] = {0.5f, 0.23f, 0.87f};
    for (float p : progress) {
        auto* view = new ScanProgressAnimatingView(clock);
        view->setFixedSize(360, 360);
        // The start time comes from the same clock the view was given. A time from another clock
        // would not match the one the test advances.
        view->animation().setProgress(p, true, clock->now());
        views.push_back(view);
        row->addWidget(view);
    }
    page.layout->addLayout(row);
    // show() sizes the sheet and lays out its children, so no adjustSize is needed before the
    // first picture.
    page.sheet.show();
    // Moves 250 ms past the moment the progress was set, so the first picture is taken after the
    // start and not at it.
    clock->advance(std::chrono::milliseconds(250));
    EXPECT_TRUE(saveScreenshot(page.sheet, QStringLiteral("progress-sphere")));
    // Half a second later the waves have rolled on.
    clock->advance(std::chrono::milliseconds(500));
    for (auto* view : views)
        view->animation().setProgress(view->animation().progress() + 0.1f, false, clock->now());
    // Brings the clock to 1250 ms: 250 for the first picture, 500 before the new progress and 500
    // after it. Taking the second picture without this step would draw the very moment of the
    // change.
    clock->advance(std::chrono::milliseconds(500));
    EXPECT_TRUE(saveScreenshot(page.sheet, QStringLiteral("progress-sphere-later")));
}

TEST(KitScreenshotsTest, ToolbarAndSmallViews)
{
    tdl::uitest::application();
    Page page(QStringLiteral("Toolbar, badges and framed rows"));
    page.sheet.setFixedWidth(560);
    auto* toolbar = new ToolbarView;
    toolbar->setItems(std::vector<ToolbarItem>{{QStringLiteral("tab_general"), QStringLiteral("General")},
                                               {QStringLiteral("tab_categories"), QStringLiteral("Categories")},
                                               {QStringLiteral("tab_downloads"), QStringLiteral("Downloads")},
                                               {QStringLiteral("tab_advanced"), QStringLiteral("Advanced")}});
    toolbar->setFixedHeight(84);
    // The index counts from 0, so 1 is Categories, the second tab. The items have to be set first
    // for there to be a tab to select.
    toolbar->selectTab(1);
    page.layout->addWidget(caption(QStringLiteral("ToolbarView, second tab chosen")));
    page.layout->addWidget(toolbar);

    page.layout->addWidget(caption(QStringLiteral("ColoredDupView: 4 of 4, 2 of 14, none of 4")));
    const std::pair<const char*, const char*> badges[] = {{"4", "4"}, {"2", "14"}, {"0", "4"}};
    // The counts are passed as strings, not numbers. The three pairs cover all selected, some
    // selected with a longer total, and none.
    for (const auto& [selected, all] : badges) {
        auto* row = new ColoredView;
        row->setBackgroundColor(Palette::itemsListGroupColor());
        row->setFixedHeight(28);
        // The badge is a child of the row but in no layout, so it is placed by hand at 4 pixels
        // from the top. The row is set to 512 x 28, the width the page's margins leave.
        auto* badge = new ColoredDupView(row);
        row->resize(512, 28);
        badge->move(0, 4);
        badge->setSelectedDupsAllDups(QString::fromLatin1(selected), QString::fromLatin1(all));
        page.layout->addWidget(row);
    }
    page.layout->addWidget(new SeparatorView);
    // The separator was added without keeping a pointer, so it is fetched as the last item of the
    // layout. Nothing may be added between these two statements, or the height of 1 would go to
    // another widget.
    page.layout->itemAt(page.layout->count() - 1)->widget()->setFixedHeight(1);

    // Framed groups as the same-names file list draws them: three families in turn.
    struct FramedRows final : QWidget {
        // Three groups of three 24-pixel rows and the two gaps between them: 216 + 12 = 228. It
        // has to agree with the steps in paintEvent, or the last frame is cut off or space is left
        // under it.
        QSize sizeHint() const override { return {512, 3 * 3 * 24 + 2 * 6}; }
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            // Runs down the widget across all groups: the groups start at 0, 78 and 156, each 72
            // high plus a gap of 6. The last row ends at 228, and the gap added after it is not
            // drawn on.
            int y = 0;
            for (int group = 0; group < 3; ++group) {
                const CellPosition positions[] = {CellPosition::top, CellPosition::middle, CellPosition::bottom};
                for (int i = 0; i < 3; ++i) {
                    const QRectF row(0, y, width(), 24);
                    // Paired with the restore at the end of the row. Without the pair the
                    // translations would add up from row to row and each clip would cut into the
                    // next one.
                    painter.save();
                    painter.translate(row.topLeft());
                    // Given from 0, 0 because the painter has just been moved to the row's corner.
                    // It keeps the frame's stroke from spilling into the neighbouring rows.
                    painter.setClipRect(QRectF(0, 0, row.width(), row.height()));
                    const QPainterPath path = FileCellDrawObject::borderPath(positions[i], row);
                    // A copy is closed for filling while the original is stroked, so a line added
                    // by the closing gets no border drawn along it.
                    QPainterPath fill = path;
                    fill.closeSubpath();
                    painter.fillPath(fill, FileCellDrawObject::backColor(group));
                    painter.strokePath(path, QPen(FileCellDrawObject::borderColor(group), 1));
                    painter.setPen(FileCellDrawObject::textColor(group));
                    // Text sits in the middle of the frame's part of the row.
                    const qreal shift = i == 0 ? 2.5 : i == 2 ? -1.5 : 0;
                    // The text keeps 18 pixels free on both sides, hence the width less 36. The
                    // shift moves it 2.5 down in the top row and 1.5 up in the bottom row. The
                    // number runs on across groups: group 1, i = 2 gives 1 * 3 + 2 + 1 = 6, so the
                    // nine rows read 1 to 9.
                    painter.drawText(QRectF(18, shift, row.width() - 36, 24), Qt::AlignVCenter,
                                     QStringLiteral("holiday-%1.jpg").arg(group * 3 + i + 1));
                    painter.restore();
                    y += 24;
                }
                y += 6;
            }
        }
    };
    page.layout->addWidget(caption(QStringLiteral("FileCellDrawObject: framed groups")));
    auto* framed = new FramedRows;
    // A size hint alone lets a layout squeeze the widget; the minimum of 228 makes sure all nine
    // rows are painted in full.
    framed->setMinimumHeight(framed->sizeHint().height());
    page.layout->addWidget(framed);
    page.sheet.adjustSize();
    EXPECT_TRUE(saveScreenshot(page.sheet, QStringLiteral("toolbar-and-small-views")));
}
