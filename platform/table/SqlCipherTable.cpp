#include "SqlCipherTable.h"

#include "SqlCipherConnection.h"
#include "platform/GbkCodec.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

SqlCipherTable::SqlCipherTable() = default;
SqlCipherTable::~SqlCipherTable() = default;

TableCreation SqlCipherTable::createTableFile(const Text &path, const Text &password, const TextArray &fieldNames)
{
    if (password.empty() || fieldNames.empty())
        return TableCreation::Failed;
    const std::string fileName = gbk::toUtf8(path);
    // O_EXCL makes "only when there is none" hold even against a file that
    // appears between a check and the creation. The entries are secrets, so
    // only the owner may read the file.
    const int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EEXIST ? TableCreation::AlreadyExists : TableCreation::Failed;
    ::close(fd);

    bool created = false;
    if (Database db = openDatabase(path, password))
        created = writeSchema(db.get(), fieldNames);
    if (!created)
        ::unlink(fileName.c_str());
    return created ? TableCreation::Created : TableCreation::Failed;
}

namespace {

std::optional<FileIdentity> identityOf(const Text &path)
{
    struct stat status {};
    if (::stat(gbk::toUtf8(path).c_str(), &status) != 0)
        return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino};
}

// Whether this process may write the file now: SQLite opens one that it may
// not write for reading only.
bool mayWrite(const Text &path) { return ::faccessat(AT_FDCWD, gbk::toUtf8(path).c_str(), W_OK, AT_EACCESS) == 0; }

} // namespace

// Opening a file costs the derivation of its key from the password, by
// design slow. The same file opened again under the same password keeps the
// connection it has and reads what another instance changed meanwhile; when
// that cannot be read, the open fails as a first open would. A file replaced
// or removed since is opened afresh, and so is one whose mode now allows
// writing where the connection may not write, or the other way round: the
// open then takes changes exactly when a first open would.
bool SqlCipherTable::openTable(const Text &path, const Text &password)
{
    const std::optional<FileIdentity> identity = identityOf(path);
    const bool sameFile = connection_ && identity && identity == openedIdentity_ && path == openedPath_
                          && password == openedPassword_ && connection_->isReadOnly() != mayWrite(path);
    if (sameFile && connection_->first())
        return true;
    connection_.reset();
    openedPath_.clear();
    openedPassword_.clear();
    openedIdentity_.reset();
    if (sameFile)
        return false;
    connection_ = SqlCipherConnection::open(path, password);
    if (connection_) {
        openedPath_ = path;
        openedPassword_ = password;
        openedIdentity_ = identity;
    }
    return isOpen();
}

bool SqlCipherTable::isOpen() const { return connection_ != nullptr; }

int SqlCipherTable::recordCount() { return connection_ ? connection_->count() : 0; }

void SqlCipherTable::firstRecord()
{
    if (connection_)
        connection_->first();
}

void SqlCipherTable::nextRecord()
{
    if (connection_)
        connection_->next();
}

int SqlCipherTable::recordPosition() { return connection_ ? connection_->position() : 0; }

FieldValue SqlCipherTable::readField(const Text &fieldName)
{
    return connection_ ? connection_->read(fieldName) : FieldValue{};
}

bool SqlCipherTable::appendRecord() { return connection_ && connection_->append(); }

bool SqlCipherTable::writeField(const Text &fieldName, const Text &value)
{
    return connection_ && connection_->write(fieldName, value);
}

bool SqlCipherTable::modifyRecord(const std::vector<std::optional<Text>> &valuesByPosition)
{
    return connection_ && connection_->modify(valuesByPosition);
}

bool SqlCipherTable::findRecord(const RecordCondition &condition)
{
    while (connection_ && connection_->hasCurrent()) {
        switch (condition()) {
        case RecordVerdict::Match: return true;
        case RecordVerdict::Abandon: return false;
        case RecordVerdict::NoMatch: connection_->next(); break;
        }
    }
    return false;
}

bool SqlCipherTable::deleteRecord() { return connection_ && connection_->markCurrent(); }

bool SqlCipherTable::purgeDeletedRecords() { return connection_ && connection_->purge(); }

bool SqlCipherTable::beginChanges() { return connection_ && connection_->beginUnit(); }

bool SqlCipherTable::commitChanges() { return connection_ && connection_->commitUnit(); }

void SqlCipherTable::rollbackChanges()
{
    if (connection_)
        connection_->rollbackUnit();
}

} // namespace platform
