#pragma once
// What the ledger's record windows share: how a window is opened from a list.

// How a record window is opened from its list: a new record, the list's current record to edit,
// or a copy of it to be stored as a new one.
enum class OpenMode { New, Edit, Copy };
