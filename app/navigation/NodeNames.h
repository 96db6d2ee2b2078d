// The names of nodes that one side builds and another side looks up: a screen builder in
// app/layouts makes the node, a controller finds it by name or path. Both use these constants, so a
// renamed node cannot leave a controller searching for the old name. Paths are written out next to
// the names they are made of (tests/app/layouts/NodeNamesTest.cpp checks them against the built
// window).
#pragma once

namespace nodes {

// Every screen's root canvas; dialogs and overlays are placed under it.
inline constexpr char Canvas[] = "Canvas";

// Tags.
inline constexpr char HeaderTag[] = "Header";      // the header bar of a screen
inline constexpr char TutorialTag[] = "Tutorial";  // the tutorial overlay, closed by the back key

// The dialog window ("Prefabs/Modal/Window"), as copied under a screen's canvas.
inline constexpr char Window[] = "Window(Clone)";
inline constexpr char ModalControllerHolder[] = "ModalController";
inline constexpr char Wrap[] = "Wrap";
inline constexpr char Content[] = "Content";
inline constexpr char Header[] = "Header";
inline constexpr char Title[] = "Title";
inline constexpr char Text[] = "Text";
inline constexpr char CloseButton[] = "BtnClose";
inline constexpr char ContentInner[] = "ContentInner";
inline constexpr char Item[] = "item";
inline constexpr char ConfirmButton[] = "BtnConfirm";
inline constexpr char SetConfirmButton[] = "BtnSetConfirm";

inline constexpr char WrapContentPath[] = "Wrap/Content";
inline constexpr char WrapHeaderPath[] = "Wrap/Content/Header";
inline constexpr char WrapTitleTextPath[] = "Wrap/Content/Header/Title/Text";
inline constexpr char WrapCloseButtonPath[] = "Wrap/Content/Header/BtnClose";
inline constexpr char WrapConfirmPath[] = "Wrap/BtnConfirm";
inline constexpr char WrapSetConfirmPath[] = "Wrap/BtnSetConfirm";
inline constexpr char ContentItemPath[] = "ContentInner/item";  // below "Wrap/Content"

// The dialogue screen: the translation of a study line (and of the choice panel's prompt), the
// choice panel's button group, and the pictures of the sound-mode button, one per mode.
inline constexpr char TxtLang[] = "TxtLang";
inline constexpr char BtnGroup[] = "BtnGroup";
inline constexpr char Query[] = "Query";
inline constexpr char QueryLangPath[] = "BtnGroup/Query/TxtLang";
inline constexpr char ScenarioMainTag[] = "ScenarioMain";  // the canvas carrying the dialogue screen
inline constexpr char ImgNone[] = "ImgNone";
inline constexpr char ImgRepeatEntire[] = "ImgRepeatEntire";
inline constexpr char ImgRepeatOne[] = "ImgRepeatOne";

// A study screen's header holder and the holder of its completion panel (the misspelling is the
// name scripts and stored screenshots know).
inline constexpr char Head[] = "Head";
inline constexpr char CompleteStudyBox[] = "CompleateSutdyBox";

// The rows of the keys dialog (F1), one per kind of key, under its "Rows"; a screen shows those
// that do something.
inline constexpr char KeyRows[] = "Rows";
inline constexpr char KeyRowTab[] = "KeyRowTab";
inline constexpr char KeyRowEnter[] = "KeyRowEnter";
inline constexpr char KeyRowSpace[] = "KeyRowSpace";
inline constexpr char KeyRowArrows[] = "KeyRowArrows";
inline constexpr char KeyRowDigits[] = "KeyRowDigits";
inline constexpr char KeyRowEscape[] = "KeyRowEscape";
inline constexpr char KeyRowHelp[] = "KeyRowHelp";

// The current-page look of a page indicator and the "on" face of a toggle or mark.
inline constexpr char On[] = "On";

}  // namespace nodes
