/*
 * Settles each class's number while compiling, so code can refer to a class by its text without a
 * search at run time. A constant array holds the rows, a linear search turns a name into its row's
 * index, and a consteval wrapper turns an unknown name into a compile error. A static assertion
 * runs the same search over every row, which is what lets other code use an index directly as a
 * position in the array.
 */
#pragma once
// Every class of the system, once: its index, its name (the class record's text) and its
// superclass. The class table, the superclass answers and every class-index constant come from
// this table: a class says `static constexpr uint16_t kClassIndex = classIndexOf("java_util_Vector");`
// and a name that is not listed here does not compile.
//
// The indexes are what the game and its files observe: a class keeps its place, and a new one
// goes at the end.

#include <cstdint>
#include <iterator>
#include <string_view>

// A row refers to its superclass by name, not by number, so the superclass may stand further down:
// cGame at 109 names KSLib at 110.
struct ClassIdentity {
  // Must equal the row's position. Because it is written out, a row inserted or removed in the
  // middle breaks the build instead of silently renumbering the classes after it.
  uint16_t index;
  const char* name;
  const char* superclass;  // null for `Object` alone
};

// Following the superclass names gives a class's ancestry: java_io_EOFException (20) leads to
// java_io_IOException (22), java_lang_Exception (33), java_lang_Throwable (49) and Object (0),
// where the null ends the walk. Changing one superclass therefore changes what Class::isSubclassOf
// answers for that class and for those below it.
inline constexpr ClassIdentity kClassIdentities[] = {
    {0, "Object", nullptr},
    {1, "Class", "Object"},
    {2, "String", "Object"},
    {3, "StringBuffer", "Object"},
    {4, "ObjectArray", "Object"},
    {5, "BoolArray", "Object"},
    {6, "ByteArray", "Object"},
    {7, "CharArray", "Object"},
    {8, "ShortArray", "Object"},
    {9, "IntArray", "Object"},
    {10, "Long64Array", "Object"},
    {11, "FloatArray", "Object"},
    {12, "DoubleArray", "Object"},
    {13, "com_velmora_util_AudioClip", "Object"},
    {14, "com_sun_cldc_i18n_uclc_DefaultCaseConverter", "Object"},
    {15, "java_io_ByteArrayInputStream", "java_io_InputStream"},
    {16, "java_io_ByteArrayOutputStream", "java_io_OutputStream"},
    {17, "java_io_ConsoleOutputStream", "java_io_OutputStream"},
    {18, "java_io_DataInputStream", "java_io_InputStream"},
    {19, "java_io_DataOutputStream", "java_io_OutputStream"},
    {20, "java_io_EOFException", "java_io_IOException"},
    {21, "java_io_InputStream", "Object"},
    {22, "java_io_IOException", "java_lang_Exception"},
    {23, "java_io_OutputStream", "Object"},
    {24, "java_io_PrintStream", "java_io_OutputStream"},
    {25, "java_io_UTFDataFormatException", "java_io_IOException"},
    {26, "java_lang_ArithmeticException", "java_lang_RuntimeException"},
    {27, "java_lang_ArrayIndexOutOfBoundsException", "java_lang_IndexOutOfBoundsException"},
    {28, "java_lang_ArrayStoreException", "java_lang_RuntimeException"},
    {29, "java_lang_Boolean", "Object"},
    {30, "java_lang_Character", "Object"},
    {31, "java_lang_ClassNotFoundException", "java_lang_Exception"},
    {32, "java_lang_Error", "java_lang_Throwable"},
    {33, "java_lang_Exception", "java_lang_Throwable"},
    {34, "java_lang_Float", "Object"},
    {35, "java_lang_IllegalArgumentException", "java_lang_RuntimeException"},
    {36, "java_lang_IllegalStateException", "java_lang_RuntimeException"},
    {37, "java_lang_IndexOutOfBoundsException", "java_lang_RuntimeException"},
    {38, "java_lang_Integer", "Object"},
    {39, "java_lang_InterruptedException", "java_lang_Exception"},
    {40, "java_lang_Long", "Object"},
    {41, "java_lang_Math", "Object"},
    {42, "java_lang_NullPointerException", "java_lang_RuntimeException"},
    {43, "java_lang_Runnable", "Object"},
    {44, "java_lang_Runtime", "Object"},
    {45, "java_lang_RuntimeException", "java_lang_Exception"},
    {46, "java_lang_StringDecoder", "Object"},
    {47, "java_lang_System", "Object"},
    {48, "java_lang_Thread", "Object"},
    {49, "java_lang_Throwable", "Object"},
    {50, "java_util_Calendar", "Object"},
    {51, "java_util_CalendarImpl", "java_util_Calendar"},
    {52, "java_util_Date", "Object"},
    {53, "java_util_EmptyStackException", "java_lang_RuntimeException"},
    {54, "java_util_Enumeration", "Object"},
    {55, "java_util_Hashtable_HashtableEnumerator", "Object"},
    {56, "java_util_Hashtable", "Object"},
    {57, "java_util_HashtableEntry", "Object"},
    {58, "java_util_NoSuchElementException", "java_lang_RuntimeException"},
    {59, "java_util_Random", "Object"},
    {60, "java_util_Stack", "java_util_Vector"},
    {61, "java_util_TimeZone", "Object"},
    {62, "java_util_TimeZoneImpl", "java_util_TimeZone"},
    {63, "java_util_Vector", "Object"},
    {64, "javax_microedition_io_Connection", "Object"},
    {65, "javax_microedition_io_ConnectionNotFoundException", "java_io_IOException"},
    {66, "javax_microedition_io_Connector", "Object"},
    {67, "javax_microedition_io_ContentConnection", "Object"},
    {68, "javax_microedition_io_File", "Object"},
    {69, "javax_microedition_io_HttpConnection", "Object"},
    {70, "javax_microedition_io_InputConnection", "Object"},
    {71, "javax_microedition_io_OutputConnection", "Object"},
    {72, "javax_microedition_io_ResourceInputStream", "java_io_InputStream"},
    {73, "javax_microedition_io_StreamConnection", "Object"},
    {74, "javax_microedition_lcdui_Canvas", "javax_microedition_lcdui_Displayable"},
    {75, "javax_microedition_lcdui_Command", "Object"},
    {76, "javax_microedition_lcdui_CommandListener", "Object"},
    {77, "javax_microedition_lcdui_Display", "Object"},
    {78, "javax_microedition_lcdui_Displayable", "Object"},
    {79, "javax_microedition_lcdui_Font", "Object"},
    {80, "javax_microedition_lcdui_Graphics", "Object"},
    {81, "javax_microedition_lcdui_Image", "Object"},
    {82, "javax_microedition_lcdui_game_GameCanvas", "javax_microedition_lcdui_Canvas"},
    {83, "javax_microedition_lcdui_game_Sprite", "Object"},
    {84, "javax_microedition_media_Control", "Object"},
    {85, "javax_microedition_media_Controllable", "Object"},
    {86, "javax_microedition_media_Manager", "Object"},
    {87, "javax_microedition_media_MediaException", "java_lang_Exception"},
    {88, "javax_microedition_media_Player", "Object"},
    {89, "javax_microedition_media_PlayerListener", "Object"},
    {90, "javax_microedition_media_control_MIDIControl", "Object"},
    {91, "javax_microedition_media_control_RateControl", "Object"},
    {92, "javax_microedition_media_control_TempoControl", "Object"},
    {93, "javax_microedition_media_control_VolumeControl", "Object"},
    {94, "javax_microedition_midlet_MIDlet", "Object"},
    {95, "javax_microedition_rms_InvalidRecordIDException", "javax_microedition_rms_RecordStoreException"},
    {96, "javax_microedition_rms_RecordComparator", "Object"},
    {97, "javax_microedition_rms_RecordEnumeration", "Object"},
    {98, "javax_microedition_rms_RecordEnumerationImpl", "Object"},
    {99, "javax_microedition_rms_RecordFilter", "Object"},
    {100, "javax_microedition_rms_RecordListener", "Object"},
    {101, "javax_microedition_rms_RecordStore", "Object"},
    {102, "javax_microedition_rms_RecordStoreException", "java_lang_Exception"},
    {103, "javax_microedition_rms_RecordStoreFullException", "javax_microedition_rms_RecordStoreException"},
    {104, "javax_microedition_rms_RecordStoreNotFoundException", "javax_microedition_rms_RecordStoreException"},
    {105, "javax_microedition_rms_RecordStoreNotOpenException", "javax_microedition_rms_RecordStoreException"},
    {106, "Brevix", "Object"},
    {107, "cActor", "Object"},
    {108, "cOmbrist", "cActor"},
    {109, "cGame", "KSLib"},
    {110, "KSLib", "javax_microedition_lcdui_Canvas"},
    {111, "KSLibPlayer", "Object"},
    {112, "KastrOMV2", "javax_microedition_midlet_MIDlet"},
    {113, "Promvex", "Object"},
    {114, "Waypoint", "Object"},
};

// Taken from the array, so an added row raises it without a second edit; rows 0 to 114 give 115.
// Class::forIndex answers null from this value up.
inline constexpr int kClassCount = static_cast<int>(std::size(kClassIdentities));

// The index of the class named `name`, or -1.
constexpr int findClassIndex(std::string_view name) {
  // The whole text must match, case included: java_util_Hashtable passes row 55,
  // java_util_Hashtable_HashtableEnumerator, and stops at row 56. The first match wins, which the
  // consistency check relies on to find duplicates.
  for (const ClassIdentity& identity : kClassIdentities)
    if (name == identity.name) return identity.index;
  // The int result leaves room for -1 beside all uint16_t indexes; 0 could not mean "not found",
  // as it is Object.
  return -1;
}

namespace detail {
// Not constexpr: a call from classIndexOf stops the compilation at the unknown name.
void classNameNotInTable();

// Each row costs up to two searches of the table, which the assertion below spends at compile
// time.
constexpr bool identitiesAreConsistent() {
  for (int i = 0; i < kClassCount; ++i) {
    const ClassIdentity& identity = kClassIdentities[i];
    // The second test finds duplicates: were one name to stand in rows 5 and 9, the search made
    // for row 9 would answer 5.
    if (identity.index != i || findClassIndex(identity.name) != i) return false;
    // A named superclass must be listed, and a null one is accepted in row 0 alone. This keeps -1
    // out of the superclass indexes that Class::initTable copies into the class records.
    if (identity.superclass ? findClassIndex(identity.superclass) < 0 : i != 0) return false;
  }
  return true;
}
// Standing in a header, the check is repeated in each source file that includes it, so none
// compiles against an inconsistent table.
static_assert(identitiesAreConsistent(), "each row stands at its index, names are unique, superclasses are listed");
}  // namespace detail

// Being consteval, the result can serve as a template argument, as in ArrayOf, or as a constexpr
// member. A name known only at run time is refused here; findClassIndex takes such a name.
consteval uint16_t classIndexOf(std::string_view name) {
  int index = findClassIndex(name);
  if (index < 0) detail::classNameNotInTable();
  // The cast loses nothing: -1, which would become 65535, does not get this far.
  return static_cast<uint16_t>(index);
}
