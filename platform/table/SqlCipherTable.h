#pragma once

#include "platform/TableFile.h"

#include <memory>
#include <optional>

namespace platform {

class SqlCipherConnection;

// Which file a path led to when it was opened.
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool operator==(const FileIdentity &) const = default;
};

enum class TableCreation {
    Created,
    AlreadyExists,
    Failed,
};

// The table-file engine on SQLCipher: the whole file, header included, is
// encrypted under the password, so without it the file is not readable at
// all (not even as an SQLite file).
//
// Values are stored as blobs, so every byte survives; values of other SQLite
// types that someone else put into the file read back with their own type.
//
// Changes go to the file at once, each in its own transaction, or all of a
// unit of changes in one. Reads come from a copy of the records, read again
// at the next pass over the table (firstRecord, recordCount) once another
// connection has changed the file.
class SqlCipherTable final : public TableFile {
public:
    SqlCipherTable();
    ~SqlCipherTable() override;
    SqlCipherTable(const SqlCipherTable &) = delete;
    SqlCipherTable &operator=(const SqlCipherTable &) = delete;

    // Makes a new table file holding no records, with the given fields in
    // that order. Never touches an existing file. Paths are GBK texts, like
    // every text of the program.
    static TableCreation createTableFile(const Text &path, const Text &password, const TextArray &fieldNames);

    bool openTable(const Text &path, const Text &password) override;
    bool isOpen() const override;

    int recordCount() override;
    void firstRecord() override;
    void nextRecord() override;
    int recordPosition() override;

    FieldValue readField(const Text &fieldName) override;

    bool appendRecord() override;
    bool writeField(const Text &fieldName, const Text &value) override;
    bool modifyRecord(const std::vector<std::optional<Text>> &valuesByPosition) override;

    bool findRecord(const RecordCondition &condition) override;

    bool deleteRecord() override;
    bool purgeDeletedRecords() override;

    bool beginChanges() override;
    bool commitChanges() override;
    void rollbackChanges() override;

private:
    std::unique_ptr<SqlCipherConnection> connection_;
    // What the open connection was opened on, to tell a repeated open of the
    // same file from an open of another one.
    Text openedPath_;
    Text openedPassword_;
    std::optional<FileIdentity> openedIdentity_;
};

} // namespace platform
