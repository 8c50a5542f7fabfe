#pragma once

#include <QString>

namespace tdl::ui {

// `text` (a file name, a path, or a message that holds one) with every
// character that changes how the text around it reads without showing itself
// written out as "<U+202E>": the bidirectional controls (an override turns
// "\u202Egpj.exe" into what reads as "exe.jpg"), the other invisible format
// characters (zero-width spaces and joiners, the byte order mark, soft
// hyphens, tags) and the line and paragraph separators. Everything else is
// left as it is. Use it wherever outside text is shown to the user.
QString visibleText(const QString& text);

}  // namespace tdl::ui
