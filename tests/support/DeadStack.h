#pragma once
// Overwrites the stack below the caller, so references left in dead frames keep nothing alive
// for the collector's conservative scan.

void clearDeadStack();
