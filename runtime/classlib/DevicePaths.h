#pragma once
// The device folders the program knows: Program Files, the game's install folder (which is
// also where saves go) and the archive in it.

class String;

String* getProgramFilesPath();  // "\Program Files"
String* getSaveFolderPath();    // the install folder, "\Program Files\Kastrelo\Ombrevant 2"
String* getArchivePath();       // the install folder and "\data.bar"
