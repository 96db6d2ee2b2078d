// The names of nodes that one side builds and another side looks up: a screen builder in
// app/layouts makes the node, a controller finds it by name or path. Both use these constants, so a
// renamed node cannot leave a controller searching for the old name. Paths are written out next to
// the names they are made of (tests/app/layouts/NodeNamesTest.cpp checks them against the built
// window).
#pragma once

namespace nodes {

// Every screen's root canvas; dialogs and overlays are placed under it.
inline constexpr char Canvas[] = "Canvas";

// The review deck's screens over the category screen.
inline constexpr char ReviewSession[] = "ReviewSession";
inline constexpr char ReviewProgress[] = "ReviewProgress";
inline constexpr char ReviewButton[] = "BtnReview";
inline constexpr char ReviewProgressButton[] = "BtnReviewProgress";
inline constexpr char ReviewMistakesButton[] = "BtnReviewMistakes";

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

// The holders of the dialog contents' controllers, which the settings screen reaches in its dialogs.
inline constexpr char SignInControllerHolder[] = "SignInController";
inline constexpr char DropdownControllerHolder[] = "DropdownController";
inline constexpr char AlarmControllerHolder[] = "AlarmController";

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

// The icon centred on a kit icon button (LayoutKit.h) and the study list's step buttons.
inline constexpr char Icon[] = "Icon";

// The word screen: a list entry's stars and dictionary mark, the background of an entry or of the
// loop switch, and the selected look of an entry.
inline constexpr char Stars[] = "Stars";
inline constexpr char IconDictionary[] = "iconDictionary";
inline constexpr char Background[] = "Background";
inline constexpr char BackgroundOnPath[] = "Background/On";

// The quiz screens: the scrolled list of choices and its content, the mark on the right choice,
// and the true/false buttons, "Btn" followed by "O" or "X".
inline constexpr char BtnAnswerList[] = "BtnAnswerList";
inline constexpr char MultipleContent[] = "MultipleContent";
inline constexpr char Point[] = "Point";
inline constexpr char OXButtonPrefix[] = "Btn";
inline constexpr char BtnOOnPath[] = "BtnO/On";
inline constexpr char BtnXOnPath[] = "BtnX/On";
// The final quiz's result cards: the score below each card's content.
inline constexpr char SuccessScorePath[] = "ScoreBox/SuccessScore";
inline constexpr char FailScorePath[] = "ScoreBox/FailScore";

// The play button's face while a sound plays, and the culture piece's verdict faces.
inline constexpr char Stop[] = "Stop";
inline constexpr char Right[] = "Right";
inline constexpr char Wrong[] = "Wrong";

// The achievements: a page's chapter cells ("Grid/Chapter" followed by the chapter's number) and
// their counts; the sticker board's dialogue slots ("Story" followed by the slot's number) and the
// final quiz's slot with its score.
inline constexpr char GridChapterPrefix[] = "Grid/Chapter";
inline constexpr char Count[] = "Count";
inline constexpr char StoryPrefix[] = "Story";
inline constexpr char Score[] = "Score";
inline constexpr const char* StickerLocks[] = {"Lock1", "Lock2", "Lock3"};
inline constexpr char FinalOnPath[] = "Lock4/On";
inline constexpr char FinalScorePanelPath[] = "Lock4/ScorePanel";

}  // namespace nodes
