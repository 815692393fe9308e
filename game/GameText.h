#pragma once
// Ids of the game text table (the text pack's entry 0) that the code names. An id of 1000 or more
// is entry id - 1000; a menu action's id is also the text id of its label.

#include <cstdint>

namespace MenuAction {
inline constexpr int32_t kLeaveLevel = 1000;
inline constexpr int32_t kNewGame = 1001;
inline constexpr int32_t kContinue = 1002;
inline constexpr int32_t kLevelSelect = 1003;
inline constexpr int32_t kOptions = 1004;
inline constexpr int32_t kRecords = 1005;
inline constexpr int32_t kHelp = 1006;
inline constexpr int32_t kAbout = 1007;
inline constexpr int32_t kQuit = 1008;
inline constexpr int32_t kResume = 1011;
inline constexpr int32_t kRestart = 1012;
inline constexpr int32_t kYes = 1014;
inline constexpr int32_t kNo = 1015;
inline constexpr int32_t kPromotion = 1032;
inline constexpr int32_t kPromotionLast = 1034;
inline constexpr int32_t kDifficultyEasy = 1035;
inline constexpr int32_t kDifficultyHard = 1037;
inline constexpr int32_t kMusic = 1081;
inline constexpr int32_t kSound = 1082;
inline constexpr int32_t kEraseProgress = 1085;
inline constexpr int32_t kDifficulty = 1095;
inline constexpr int32_t kPromotionLink = 1101;
inline constexpr int32_t kControlMode = 1102;
inline constexpr int32_t kControlPad = 1103;
inline constexpr int32_t kControlZones = 1104;
}  // namespace MenuAction

namespace GameText {
inline constexpr int32_t kTurnDevice = 93;
inline constexpr int32_t kMainMenu = 1000;  // also the leave-level item: it goes to the main menu
inline constexpr int32_t kPressFire = 1009;
inline constexpr int32_t kLevel = 1010;
inline constexpr int32_t kQuitQuestion = 1013;
inline constexpr int32_t kSoftKeyOk = 1016;
inline constexpr int32_t kSoftKeyBack = 1017;
inline constexpr int32_t kSoftKeySkip = 1018;
inline constexpr int32_t kSoundQuestion = 1019;
inline constexpr int32_t kOn = 1020;
inline constexpr int32_t kOff = 1021;
inline constexpr int32_t kTotal = 1023;
inline constexpr int32_t kLoading = 1024;
inline constexpr int32_t kRestartQuestion = 1025;
inline constexpr int32_t kStory = 1027;
inline constexpr int32_t kTheEnd = 1028;
inline constexpr int32_t kResultRows = 1038;  // five row labels
inline constexpr int32_t kResultTotal = 1043;
inline constexpr int32_t kHelpPage = 1047;    // three pages
inline constexpr int32_t kChapterTitle = 1050;
inline constexpr int32_t kEndingText = 1053;
inline constexpr int32_t kFailureReason = 1054;
inline constexpr int32_t kMessageTitle = 1057;
inline constexpr int32_t kResultsTitle = 1058;
inline constexpr int32_t kSoftKeyNext = 1060;
inline constexpr int32_t kSplashText = 1061;
inline constexpr int32_t kLoadingText = 1063;
inline constexpr int32_t kPromotionInvitation = 1064;
inline constexpr int32_t kLevelSelectHint = 1066;
inline constexpr int32_t kEraseQuestion = 1067;
inline constexpr int32_t kSoundQuestionTitle = 1068;
inline constexpr int32_t kDifficultyTitle = 1069;
inline constexpr int32_t kPauseTitle = 1070;
inline constexpr int32_t kLeaveLevelQuestion = 1071;
inline constexpr int32_t kSoldierShout = 1072;  // and 1073: a soldier's two shouts
inline constexpr int32_t kInfo = 1075;
inline constexpr int32_t kTimerTitle = 1076;
inline constexpr int32_t kKeyPromptText = 1089;  // over a cut-scene's key prompt
inline constexpr int32_t kMiniGameHelp = 1094;
inline constexpr int32_t kHelpControls = 1096;
inline constexpr int32_t kCompletion = 1097;
inline constexpr int32_t kControlModeQuestion = 1105;
}  // namespace GameText
