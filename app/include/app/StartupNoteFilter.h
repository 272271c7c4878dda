#pragma once

// Qt writes a few notes at start-up that tell of nothing wrong, such as the
// runtime folder it chose for a service user without a login. The calling
// system logs standard error as trouble, so those notes are dropped; every
// other message of Qt's, a missing font or a broken plugin, still goes there.
void installStartupNoteFilter();
