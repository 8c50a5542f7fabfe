#pragma once

#include "ui/views/buttons/CompoundCustomButtonStyleModifier.h"
#include "ui/views/buttons/CustomButtonStyle.h"
#include "ui/views/buttons/ViewSettings.h"
#include "ui/views/markup/AttributedString.h"
#include "ui/views/markup/MarkupStyleBridge.h"

#include <QAbstractButton>

#include <optional>

namespace tdl::ui {

// The application's styled push button. Its title, colours, images, insets and
// size rules come from its style, which its kind's recipe sets up; the title
// is plain text (markup characters in it show as they are). Disabled is the
// real enabled state of the widget, so no mouse, key, shortcut or
// accessibility action fires a disabled button; it is drawn at the style's
// disabled opacity. Main thread.
//
// Screens make buttons with make<Kind>(), which plays the part of the
// interface file: it sets the title and the settings, then wakes the button.
class CustomButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CustomButton(QWidget* parent = nullptr);
    ~CustomButton() override;

    template <typename Kind>
    static Kind* make(const QString& title, QWidget* parent = nullptr, const ViewSettings& settings = {})
    {
        auto* button = new Kind(parent);
        button->setTitle(title);
        button->setUpView(settings);
        return button;
    }

    // Takes the settings into the style, then applies the kind's recipe.
    // Until it has run, title and enabled changes store their values but render nothing.
    virtual void setUpView(const ViewSettings& settings);
    bool isLoaded() const { return m_isLoaded; }

    // The one entry for restyling: modify the style, reconfigure the title
    // converters, repaint.
    virtual void applyStyleModifier(const CustomButtonStyleModifier& modifier);
    // The kind's recipe; a plain CustomButton changes nothing.
    virtual CompoundCustomButtonStyleModifier styleModifier() const;
    virtual void updateAppearance();

    // The size measured anew; intrinsicContentSize() answers it cached until
    // the next updateAppearance(). sizeHint() adds vertical room to text buttons.
    virtual QSize calculateIntrinsicContentSize() const;
    QSize intrinsicContentSize() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    bool isTrackingEnable() const { return m_isTrackingEnable; }
    void setTrackingEnable(bool enable);
    virtual void updateTrackingArea();
    bool hasTrackingArea() const { return m_hasTrackingArea; }

    QString title() const { return text(); }
    void setTitle(const QString& title);

    const CustomButtonStyle& style() const { return m_style; }
    ImagePosition imagePosition() const { return m_imagePosition; }
    const AttributedString& attributedTitle() const { return m_attributedTitle; }
    const AttributedString& attributedAlternateTitle() const { return m_attributedAlternateTitle; }
    void setAttributedTitle(AttributedString title);
    void setAttributedAlternateTitle(AttributedString title);
    // The images shown now: the style's, set by updateAppearance.
    const ImagePtr& image() const { return m_image; }
    const ImagePtr& alternateImage() const { return m_alternateImage; }
    // The opacity the button is drawn with.
    qreal alphaValue() const { return m_alphaValue; }
    // How often the size was measured (the cache's misses).
    int intrinsicSizeMeasurements() const { return m_measurements; }

    // A check box kind: checkable, drawn with a box before its title.
    bool drawsCheckBox() const { return m_drawsCheckBox; }

protected:
    void setDrawsCheckBox(bool draws);
    virtual ImagePosition defaultImagePosition() const { return ImagePosition::imageOverlaps; }
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool m_isLoaded = false;
    CustomButtonStyle m_style;
    MarkupStyleBridge m_normalMarkupBridge;
    MarkupStyleBridge m_alternateMarkupBridge;
    mutable std::optional<QSize> m_intrinsicContentSizeCached;
    mutable int m_measurements = 0;
    bool m_hasTrackingArea = false;
    bool m_isTrackingEnable = false;
    ImagePosition m_imagePosition = ImagePosition::imageOverlaps;
    AttributedString m_attributedTitle;
    AttributedString m_attributedAlternateTitle;
    ImagePtr m_image;
    ImagePtr m_alternateImage;
    qreal m_alphaValue = 1.0;
    bool m_drawsCheckBox = false;
};

}  // namespace tdl::ui
