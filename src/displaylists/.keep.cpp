// Keeps the layer library non-empty while it has no classes yet.
namespace tdl {
[[maybe_unused]] static int layerKeep = 0;
}
