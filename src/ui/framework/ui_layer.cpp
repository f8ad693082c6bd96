// The widget layer of the client; its pages and controls live in the folders beside this one.
namespace tallora {
int uiLayerAnchor() { return 0; }
}  // namespace tallora
