#pragma once

#include "EntryTable.h"
#include "PasswordEntry.h"
#include "platform/Gui.h"
#include "platform/System.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace passwords {

// The loading walk of one password keeper window, and the way its rows reach
// the window's list.
//
// The walk runs on a worker thread of its own and never waits for the GUI
// thread: it leaves each row in a queue and, when no delivery is on its way,
// posts one to the GUI thread, which lists whatever has arrived by then. Rows
// thus reach the list in walk order and in batches, and a delivery lists
// rows only for a short while before it lets the event loop go on, so that a
// long list never freezes the window. Deliveries that arrive once the window
// is gone are dropped with it.
class EntryListLoader : public std::enable_shared_from_this<EntryListLoader> {
public:
    // The list and the post belong to one window; the loader lists only
    // while that window lives.
    EntryListLoader(platform::ListView &list, std::shared_ptr<platform::GuiThreadPost> post);

    // GUI thread. Opens the table and walks it on a new thread, so that the
    // window shows at once, however long the file takes to open. False when
    // no thread started: then nothing is opened or walked, and there is no
    // walk to wait for.
    bool start(EntryTable &table, Text path, Text password, platform::SystemServices &system);

    // GUI thread, while the window lives. Waits until the walk has ended,
    // listing its rows as they arrive, so that on return every row it handed
    // over is in the list. Holds no table unit while it waits.
    void waitUntilListed();

    // Any thread. The walk ends before its next record.
    void stop();

private:
    void openAndWalk(EntryTable &table, const Text &path, const Text &password);
    void handOver(const PasswordEntry &row);
    void postDelivery();
    void deliver();
    // Takes the rows handed over so far behind the ones still to be listed.
    void takeHandedOver(std::unique_lock<std::mutex> &lock);

    platform::ListView &list_;
    const std::shared_ptr<platform::GuiThreadPost> post_;
    std::atomic<bool> stopRequested_{false};

    std::mutex mutex_;
    std::condition_variable handedOverOrEnded_;
    std::vector<PasswordEntry> handedOver_;
    bool deliveryPosted_ = false;
    bool walking_ = false;

    // GUI thread only: rows taken from the queue and not listed yet.
    std::deque<PasswordEntry> toList_;
};

} // namespace passwords
