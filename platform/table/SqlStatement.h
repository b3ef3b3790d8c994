#pragma once

#include "platform/TableFile.h"

#include <sqlite3.h>

namespace platform {

// A prepared statement, prepared once per open table and reused.
class SqlStatement {
public:
    SqlStatement(sqlite3 *db, const char *sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &handle_, nullptr) != SQLITE_OK)
            handle_ = nullptr;
    }
    ~SqlStatement() { sqlite3_finalize(handle_); }
    SqlStatement(const SqlStatement &) = delete;
    SqlStatement &operator=(const SqlStatement &) = delete;

    bool isValid() const { return handle_ != nullptr; }

    // One run with the values bound to ?1, ?2, ... in order. The run ends,
    // and the statement is reset, when the returned object goes away.
    class Run {
    public:
        explicit Run(SqlStatement &statement) : statement_(statement) {}
        ~Run() { sqlite3_reset(statement_.handle_); }
        Run(const Run &) = delete;
        Run &operator=(const Run &) = delete;

        bool nextRow() { return (last_ = step()) == SQLITE_ROW; }
        bool complete() { return (last_ = step()) == SQLITE_DONE; }
        // After the rows: whether they all came, or an error cut them short.
        bool finished() const { return last_ == SQLITE_DONE; }
        sqlite3_int64 integer(int column) const { return sqlite3_column_int64(statement_.handle_, column); }
        ByteSet bytes(int column) const
        {
            const auto *data = static_cast<const char *>(sqlite3_column_blob(statement_.handle_, column));
            return data ? ByteSet(data, static_cast<size_t>(sqlite3_column_bytes(statement_.handle_, column)))
                        : ByteSet();
        }
        FieldValue value(int column) const
        {
            switch (sqlite3_column_type(statement_.handle_, column)) {
            case SQLITE_INTEGER: return {FieldType::Integer, numberText(column)};
            case SQLITE_FLOAT: return {FieldType::Real, numberText(column)};
            default: return {FieldType::Text, bytes(column)};
            }
        }

    private:
        int step() { return sqlite3_step(statement_.handle_); }
        ByteSet numberText(int column) const
        {
            const auto *text = sqlite3_column_text(statement_.handle_, column);
            return text ? ByteSet(reinterpret_cast<const char *>(text)) : ByteSet();
        }
        SqlStatement &statement_;
        int last_ = SQLITE_OK;
    };

    template <typename... Values>
    Run run(const Values &...values)
    {
        sqlite3_reset(handle_);
        sqlite3_clear_bindings(handle_);
        int index = 0;
        (bind(++index, values), ...);
        return Run(*this);
    }

private:
    void bind(int index, sqlite3_int64 value) { sqlite3_bind_int64(handle_, index, value); }
    void bind(int index, int value) { sqlite3_bind_int64(handle_, index, value); }
    // std::string's data() is never null, so the empty text binds as an
    // empty blob rather than as NULL.
    void bind(int index, const ByteSet &value)
    {
        sqlite3_bind_blob64(handle_, index, value.data(), value.size(), SQLITE_TRANSIENT);
    }

    sqlite3_stmt *handle_ = nullptr;
};

} // namespace platform
