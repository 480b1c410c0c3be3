// Anchors the model library so that it links while it has no other sources.
namespace kestrune { void editorModelTargetAnchor() {} }
