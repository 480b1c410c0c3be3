// Anchors the UI library so that it links while it has no other sources.
namespace kestrune { void editorUiTargetAnchor() {} }
