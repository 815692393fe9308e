#include <cstdlib>
#include <cstring>

#include "runtime/Class.h"
#include "runtime/StaticClass.h"
#include "runtime/StackTrace.h"

namespace {

// The 115 class names, in class-index order.
constexpr const char* kClassNames[Class::kCount] = {
    "Object", "Class", "String", "StringBuffer", "ObjectArray", "BoolArray", "ByteArray", "CharArray",
    "ShortArray", "IntArray", "Long64Array", "FloatArray", "DoubleArray", "com_velmora_util_AudioClip",
    "com_sun_cldc_i18n_uclc_DefaultCaseConverter", "java_io_ByteArrayInputStream",
    "java_io_ByteArrayOutputStream", "java_io_ConsoleOutputStream", "java_io_DataInputStream",
    "java_io_DataOutputStream", "java_io_EOFException", "java_io_InputStream", "java_io_IOException",
    "java_io_OutputStream", "java_io_PrintStream", "java_io_UTFDataFormatException",
    "java_lang_ArithmeticException", "java_lang_ArrayIndexOutOfBoundsException",
    "java_lang_ArrayStoreException", "java_lang_Boolean", "java_lang_Character",
    "java_lang_ClassNotFoundException", "java_lang_Error", "java_lang_Exception", "java_lang_Float",
    "java_lang_IllegalArgumentException", "java_lang_IllegalStateException",
    "java_lang_IndexOutOfBoundsException", "java_lang_Integer", "java_lang_InterruptedException",
    "java_lang_Long", "java_lang_Math", "java_lang_NullPointerException", "java_lang_Runnable",
    "java_lang_Runtime", "java_lang_RuntimeException", "java_lang_StringDecoder", "java_lang_System",
    "java_lang_Thread", "java_lang_Throwable", "java_util_Calendar", "java_util_CalendarImpl",
    "java_util_Date", "java_util_EmptyStackException", "java_util_Enumeration",
    "java_util_Hashtable_HashtableEnumerator", "java_util_Hashtable", "java_util_HashtableEntry",
    "java_util_NoSuchElementException", "java_util_Random", "java_util_Stack", "java_util_TimeZone",
    "java_util_TimeZoneImpl", "java_util_Vector", "javax_microedition_io_Connection",
    "javax_microedition_io_ConnectionNotFoundException", "javax_microedition_io_Connector",
    "javax_microedition_io_ContentConnection", "javax_microedition_io_File",
    "javax_microedition_io_HttpConnection", "javax_microedition_io_InputConnection",
    "javax_microedition_io_OutputConnection", "javax_microedition_io_ResourceInputStream",
    "javax_microedition_io_StreamConnection", "javax_microedition_lcdui_Canvas",
    "javax_microedition_lcdui_Command", "javax_microedition_lcdui_CommandListener",
    "javax_microedition_lcdui_Display", "javax_microedition_lcdui_Displayable",
    "javax_microedition_lcdui_Font", "javax_microedition_lcdui_Graphics", "javax_microedition_lcdui_Image",
    "javax_microedition_lcdui_game_GameCanvas", "javax_microedition_lcdui_game_Sprite",
    "javax_microedition_media_Control", "javax_microedition_media_Controllable",
    "javax_microedition_media_Manager", "javax_microedition_media_MediaException",
    "javax_microedition_media_Player", "javax_microedition_media_PlayerListener",
    "javax_microedition_media_control_MIDIControl", "javax_microedition_media_control_RateControl",
    "javax_microedition_media_control_TempoControl", "javax_microedition_media_control_VolumeControl",
    "javax_microedition_midlet_MIDlet", "javax_microedition_rms_InvalidRecordIDException",
    "javax_microedition_rms_RecordComparator", "javax_microedition_rms_RecordEnumeration",
    "javax_microedition_rms_RecordEnumerationImpl", "javax_microedition_rms_RecordFilter",
    "javax_microedition_rms_RecordListener", "javax_microedition_rms_RecordStore",
    "javax_microedition_rms_RecordStoreException", "javax_microedition_rms_RecordStoreFullException",
    "javax_microedition_rms_RecordStoreNotFoundException",
    "javax_microedition_rms_RecordStoreNotOpenException", "Brevix", "cActor", "cOmbrist", "cGame", "KSLib",
    "KSLibPlayer", "KastrOMV2", "Promvex", "Waypoint",
};

// Superclass of each class index; 0 (`Object`) unless listed, none for `Object` itself.
constexpr int32_t superclassOf(int index) {
  switch (index) {
    case 0: return Class::kNoSuperclass;
    case 15: case 18: case 72: return 21;
    case 16: case 17: case 19: case 24: return 23;
    case 20: case 25: case 65: return 22;
    case 22: case 31: case 39: case 45: case 87: case 102: return 33;
    case 26: case 28: case 35: case 36: case 37: case 42: case 53: case 58: return 45;
    case 27: return 37;
    case 32: case 33: return 49;
    case 51: return 50;
    case 60: return 63;
    case 62: return 61;
    case 74: return 78;
    case 82: return 74;
    case 95: case 103: case 104: case 105: return 102;
    case 108: return 107;
    case 109: return 110;
    case 110: return 74;
    case 112: return 94;
    default: return 0;
  }
}

}  // namespace

void Class::initTable(StaticClass& statics) {
  Class* table = statics.classTable();
  for (int i = 0; i < kCount; ++i) {
    Class* record = ::new (&table[i]) Class();
    record->index = i;
    record->name = kClassNames[i];
    record->superclassIndex = superclassOf(i);
  }
}

// initTable puts each record at its own index, so the lookup is a bounds check.
Class* Class::forIndex(int classIndex) {
  if (classIndex < 0 || classIndex >= kCount) return nullptr;
  return &getStaticClass()->classTable()[classIndex];
}

void Class::addRefFields(Object* object, std::initializer_list<const void*> fields, bool lastLevel) {
  Class& record = getStaticClass()->classTable()[object->classIndex];
  if (record.refFieldsComplete_) return;
  // A class whose own constructor registers nothing is complete once another object starts.
  if (record.refFieldsBuilder_ && record.refFieldsBuilder_ != object) {
    record.refFieldsComplete_ = true;
    return;
  }
  record.refFieldsBuilder_ = object;
  for (const void* field : fields)
    record.appendRefField(static_cast<int32_t>(static_cast<const char*>(field) - reinterpret_cast<const char*>(object)));
  if (lastLevel) {
    record.refFieldsComplete_ = true;
    record.refFieldsBuilder_ = nullptr;
  }
}

// A later object built at the address of the builder registers the same levels again: those
// offsets are in the table already.
void Class::appendRefField(int32_t offset) {
  for (int32_t i = 0; i < refFieldCount; ++i)
    if (refFieldOffsets[i] == offset) return;
  if (refFieldCount == refFieldCapacity_) {
    refFieldCapacity_ = refFieldCapacity_ ? refFieldCapacity_ * 2 : 8;
    refFieldOffsets = static_cast<int32_t*>(std::realloc(refFieldOffsets, sizeof(int32_t) * refFieldCapacity_));
  }
  refFieldOffsets[refFieldCount++] = offset;
}

void Class::freeRefFieldTables(StaticClass& statics) {
  Class* table = statics.classTable();
  for (int i = 0; i < kCount; ++i) {
    std::free(table[i].refFieldOffsets);
    table[i].refFieldOffsets = nullptr;
    table[i].refFieldCount = table[i].refFieldCapacity_ = 0;
    table[i].refFieldsBuilder_ = nullptr;
    table[i].refFieldsComplete_ = false;
  }
}

bool Class::isSubclassOf(const Class* ancestor) const {
  if (index == ancestor->index) return true;
  for (int32_t super = superclassIndex; super != kNoSuperclass;) {
    if (super == ancestor->index) return true;
    const Class* record = forIndex(super);
    if (!record) {
      logWithStackTrace("superClass not found");
      return false;
    }
    super = record->superclassIndex;
  }
  return false;
}
