#pragma once

#include "platform/Text.h"

#include <functional>
#include <optional>
#include <vector>

namespace platform {

// Text covers every value that carries bytes; the others are values a table
// file may hold when something other than this program wrote it.
enum class FieldType {
    Text,
    Integer,
    Real,
};

struct FieldValue {
    FieldType type = FieldType::Text;
    // The value's bytes; a number gives its decimal text. An absent value is
    // the empty text.
    ByteSet bytes;

    bool isText() const { return type == FieldType::Text; }
};

// What a search's condition says about the current record.
enum class RecordVerdict {
    NoMatch,
    Match,
    // Ends the search at this record without a match.
    Abandon,
};
using RecordCondition = std::function<RecordVerdict()>;

// A table file: records of named fields, kept in the order they were
// appended, protected by a password.
//
// There is one open table with one current-record position; no operation
// names a table or a record. While no table is open every operation is the
// harmless empty one: counts are 0, searches find nothing, reads give the
// empty text and changes change nothing. The same holds for reads and changes
// while no record is current (after the last one, or in an empty table).
//
// Changes answer whether the file took them; nothing is written while no
// table is open or no record is current.
//
// Several changes become one unit of the file between beginChanges and
// commitChanges: the file takes all of them or none. Until the commit has
// ended, a kill or crash at any point, a change refused within the unit, a
// refused commit or rollbackChanges leave the file, and the current record,
// as they were at beginChanges. Reads within a unit see its own changes;
// other programs using the file wait until it ends. Units do not nest. A
// change made outside a unit is a unit of its own.
//
// Not safe for use from several threads at once: callers serialise their use
// of the current-record position anyway, since it is shared.
class TableFile {
public:
    virtual ~TableFile() = default;

    // Opens an existing file, closing whatever table was open before; never
    // creates one. The first record becomes current. A missing file, a wrong
    // password or a file that is not a table leave no table open.
    virtual bool openTable(const Text &path, const Text &password) = 0;
    virtual bool isOpen() const = 0;

    virtual int recordCount() = 0;
    virtual void firstRecord() = 0;
    // Past the last record no record is current.
    virtual void nextRecord() = 0;
    // The current record's place in table order, from 1; 0 when none is
    // current. For messages that must not show a record's contents.
    virtual int recordPosition() = 0;

    virtual FieldValue readField(const Text &fieldName) = 0;

    // Adds a record whose fields all hold the empty text after the last
    // record and makes it current.
    virtual bool appendRecord() = 0;
    // Stores the text's bytes as they are, zero bytes included. Unknown field
    // names change nothing and answer false.
    virtual bool writeField(const Text &fieldName, const Text &value) = 0;
    // Element i is the value for the field at position i + 1; positions that
    // are empty or beyond the vector keep their values.
    virtual bool modifyRecord(const std::vector<std::optional<Text>> &valuesByPosition) = 0;

    // Runs the condition on the current record and the ones after it, making
    // each current in turn. Stops at a match, leaving it current, and answers
    // true; answers false when no record matches or the condition abandons.
    virtual bool findRecord(const RecordCondition &condition) = 0;

    // Marks the current record; it stays in the table, counted and visited,
    // until the marked records are purged.
    virtual bool deleteRecord() = 0;
    // Removes the marked records from the file. A current record that was
    // removed passes its place to the record after it.
    virtual bool purgeDeletedRecords() = 0;

    // False when no table is open, a unit has begun already, or the file
    // could not be locked for the unit.
    virtual bool beginChanges() = 0;
    // True once the file holds the whole unit. Otherwise (a change within the
    // unit was refused, or the file refused the commit) the unit is rolled
    // back whole. False also when no unit has begun.
    virtual bool commitChanges() = 0;
    // Drops every change of the unit. Without a unit it does nothing.
    virtual void rollbackChanges() = 0;
};

} // namespace platform
