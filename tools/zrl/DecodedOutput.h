#pragma once

class TStream;
class TStringList;

// Text lines, each followed by one LF.
void WriteLines(const TStringList& lines, TStream& out);
