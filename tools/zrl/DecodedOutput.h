#pragma once

class TStream;
class TStringList;

namespace zrl {

// Text lines, each followed by one LF.
void WriteLines(const TStringList& lines, TStream& out);

}  // namespace zrl
