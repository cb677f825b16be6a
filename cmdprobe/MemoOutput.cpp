/*
 * Passes the child's text on to the memo, which it does not own.
 */
#include "cmdprobe/MemoOutput.h"

#include "platform/ui/Memo.h"

void MemoOutput::Append(std::string_view text) {
    memo_.AppendText(text);
}
