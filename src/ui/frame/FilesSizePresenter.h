#pragma once

#include "ui/views/lists/AtomPresenter.h"

#include <QColor>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace tdl::ui {

// A small label of three fields: a number, its unit, and a state word after
// them ("12.3" "MB" "Selected", "1" "File" "Selected"). The number and the
// unit are coloured apart. Only shown, not stored. Main thread.
class FilesSizePresenter : public AtomPresenter {
public:
    virtual QString fileState() const = 0;
    // Stored and shown at once; the value fields keep what they show.
    virtual void setFileState(const QString& state) = 0;
    // The colour of all three fields.
    virtual void setColor(const QColor& color) = 0;
    // The colour of the number alone.
    virtual void setValueColor(const QColor& color) = 0;
    // The colour of the unit and the state word.
    virtual void setUnitsColor(const QColor& color) = 0;
    // Bytes, in decimal units ("999" "B", "1" "KB").
    virtual void setSize(std::int64_t bytes) = 0;
    // A number of files: "1" "File", otherwise "Files" (0 reads "0 Files").
    virtual void setCount(std::size_t count) = 0;
};

}  // namespace tdl::ui
