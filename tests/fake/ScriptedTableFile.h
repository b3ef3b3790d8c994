#pragma once

#include "platform/TableFile.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace fake {

// A table file held in memory that can be told to refuse one chosen call of
// one operation, as a full disk or another instance's lock would. A refusal
// within a unit of changes dooms the unit, as it does in the real file. A real
// SQLCipher file cannot be made to fail just the third of four writes.
// Always open, under any path and password.
class ScriptedTableFile : public platform::TableFile {
public:
    enum class Operation {
        AppendRecord,
        WriteField,
        ModifyRecord,
        DeleteRecord,
        PurgeDeletedRecords,
        BeginChanges,
        CommitChanges,
    };

    struct Record {
        TextArray values;
        bool deleted = false;
        // Positions of the fields (from 1) that hold a number, as another
        // program may have stored there; their value is its decimal text.
        std::set<int> numbers;
        bool operator==(const Record &) const = default;
    };

    explicit ScriptedTableFile(TextArray fieldNames) : fieldNames_(std::move(fieldNames)) {}

    // Counting from this call on, the nth call of the operation (from 1)
    // answers false and changes nothing.
    void refuse(Operation operation, int nth)
    {
        calls_[operation] = 0;
        refuseAt_[operation] = nth;
    }
    // Whether a refusal set up by refuse() has come.
    bool refused() const { return refused_; }
    const std::vector<Record> &records() const { return records_; }
    // The field of the record, both by position from 1, holds a number.
    void storeNumber(int recordPosition, int fieldPosition)
    {
        records_.at(static_cast<size_t>(recordPosition - 1)).numbers.insert(fieldPosition);
    }

    bool openTable(const Text &, const Text &) override
    {
        current_ = 0;
        return true;
    }
    bool isOpen() const override { return true; }
    int recordCount() override { return static_cast<int>(records_.size()); }
    void firstRecord() override { current_ = 0; }
    void nextRecord() override
    {
        if (hasCurrent())
            ++current_;
    }
    int recordPosition() override { return hasCurrent() ? static_cast<int>(current_) + 1 : 0; }

    platform::FieldValue readField(const Text &fieldName) override
    {
        const int position = positionOf(fieldName);
        if (!hasCurrent() || position == 0)
            return {};
        const Record &record = records_[current_];
        return {record.numbers.count(position) ? platform::FieldType::Integer : platform::FieldType::Text,
                record.values[static_cast<size_t>(position - 1)]};
    }

    bool appendRecord() override
    {
        if (!mayChange(Operation::AppendRecord))
            return false;
        records_.push_back({TextArray(fieldNames_.size()), false, {}});
        current_ = records_.size() - 1;
        return true;
    }

    bool writeField(const Text &fieldName, const Text &value) override
    {
        if (!mayChange(Operation::WriteField))
            return false;
        const int position = positionOf(fieldName);
        if (!hasCurrent() || position == 0)
            return refusedWithinUnit();
        records_[current_].values[static_cast<size_t>(position - 1)] = value;
        records_[current_].numbers.erase(position);
        return true;
    }

    bool modifyRecord(const std::vector<std::optional<Text>> &valuesByPosition) override
    {
        if (!mayChange(Operation::ModifyRecord))
            return false;
        if (!hasCurrent())
            return refusedWithinUnit();
        for (size_t i = 0; i < std::min(valuesByPosition.size(), fieldNames_.size()); ++i) {
            if (valuesByPosition[i]) {
                records_[current_].values[i] = *valuesByPosition[i];
                records_[current_].numbers.erase(static_cast<int>(i) + 1);
            }
        }
        return true;
    }

    bool findRecord(const platform::RecordCondition &condition) override
    {
        for (; hasCurrent(); ++current_) {
            switch (condition()) {
            case platform::RecordVerdict::Match: return true;
            case platform::RecordVerdict::Abandon: return false;
            case platform::RecordVerdict::NoMatch: break;
            }
        }
        return false;
    }

    bool deleteRecord() override
    {
        if (!mayChange(Operation::DeleteRecord))
            return false;
        if (!hasCurrent())
            return refusedWithinUnit();
        records_[current_].deleted = true;
        return true;
    }

    bool purgeDeletedRecords() override
    {
        if (!mayChange(Operation::PurgeDeletedRecords))
            return false;
        // The current record, or the first after it that stays, keeps its place.
        size_t kept = 0;
        size_t newCurrent = records_.size();
        for (size_t i = 0; i < records_.size(); ++i) {
            if (i >= current_ && newCurrent == records_.size() && !records_[i].deleted)
                newCurrent = kept;
            if (!records_[i].deleted)
                records_[kept++] = records_[i];
        }
        records_.resize(kept);
        current_ = std::min(newCurrent, kept);
        return true;
    }

    bool beginChanges() override
    {
        if (unit_ || refusesThisCall(Operation::BeginChanges))
            return false;
        unit_ = Unit{records_, current_, false};
        return true;
    }

    bool commitChanges() override
    {
        if (!unit_)
            return false;
        if (unit_->doomed || refusesThisCall(Operation::CommitChanges)) {
            rollbackChanges();
            return false;
        }
        unit_.reset();
        return true;
    }

    void rollbackChanges() override
    {
        if (!unit_)
            return;
        records_ = std::move(unit_->records);
        current_ = unit_->current;
        unit_.reset();
    }

private:
    // What a unit of changes started from.
    struct Unit {
        std::vector<Record> records;
        size_t current = 0;
        bool doomed = false;
    };

    bool hasCurrent() const { return current_ < records_.size(); }

    // Whether a change may go ahead: not when it is refused, nor within a
    // unit that a refusal has doomed.
    bool mayChange(Operation operation)
    {
        if (unit_ && unit_->doomed)
            return false;
        if (refusesThisCall(operation))
            return refusedWithinUnit();
        return true;
    }

    bool refusedWithinUnit()
    {
        if (unit_)
            unit_->doomed = true;
        return false;
    }

    int positionOf(const Text &fieldName) const
    {
        const auto found = std::find(fieldNames_.begin(), fieldNames_.end(), fieldName);
        return found == fieldNames_.end() ? 0 : static_cast<int>(found - fieldNames_.begin()) + 1;
    }

    bool refusesThisCall(Operation operation)
    {
        const auto refuseAt = refuseAt_.find(operation);
        if (++calls_[operation] != (refuseAt == refuseAt_.end() ? 0 : refuseAt->second))
            return false;
        refused_ = true;
        return true;
    }

    TextArray fieldNames_;
    std::vector<Record> records_;
    size_t current_ = 0;
    std::map<Operation, int> calls_;
    std::map<Operation, int> refuseAt_;
    bool refused_ = false;
    std::optional<Unit> unit_;
};

} // namespace fake
