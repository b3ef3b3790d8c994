/*
 * Wraps another cipher service so that each key it prepares reports every decryption back to this
 * object before doing the real work. When the count reaches the chosen number, the decrypting
 * thread blocks inside the decryption until the test lets it go. A test calls pauseAt, starts the
 * work on another thread, calls waitUntilPaused, acts, then calls release. One mutex guards the
 * counter and both flags. One condition variable carries both signals: the paused signal to the
 * waiting test and the release signal to the blocked decryption.
 */
#pragma once

#include "platform/CipherService.h"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace testing_support {

// A cipher that can hold the loading walk at one decryption, so that a test
// acts while the walk is under way, at a point it knows. Its keys must not
// outlive it.
class PausingCipher : public platform::CipherService {
public:
    explicit PausingCipher(const platform::CipherService &cipher) : cipher_(cipher) {}

    // The nth decryption from now (from 1) waits until released.
    void pauseAt(int nth)
    {
        std::lock_guard lock(mutex_);
        // Resetting the count makes nth relative to this call: pauseAt(2) after five decryptions
        // pauses at the seventh overall. Clearing released_ stops an earlier release from letting
        // the new pause pass.
        decryptions_ = 0;
        pauseAt_ = nth;
        paused_ = false;
        released_ = false;
    }
    void waitUntilPaused()
    {
        std::unique_lock lock(mutex_);
        // The predicate form survives spurious wakeups, and it returns at once if the pause was
        // reached before this call.
        changed_.wait(lock, [this] { return paused_; });
    }
    void release()
    {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    int decryptions() const
    {
        std::lock_guard lock(mutex_);
        return decryptions_;
    }

    std::shared_ptr<const platform::CipherKey> prepareKey(const Text &keyText) const override
    {
        return std::make_shared<Key>(*this, cipher_.prepareKey(keyText));
    }

private:
    class Key : public platform::CipherKey {
    public:
        Key(const PausingCipher &owner, std::shared_ptr<const platform::CipherKey> key)
            : owner_(owner),
              key_(std::move(key))
        {}

        ByteSet encrypt(const ByteSet &plain, platform::CipherAlgorithm algorithm) const override
        {
            return key_->encrypt(plain, algorithm);
        }

        ByteSet decrypt(const ByteSet &cipher, platform::CipherAlgorithm algorithm) const override
        {
            // Counting comes before the wrapped decrypt, so while paused the nth decryption has
            // not yet run.
            owner_.countDecryption();
            return key_->decrypt(cipher, algorithm);
        }

    private:
        const PausingCipher &owner_;
        std::shared_ptr<const platform::CipherKey> key_;
    };

    void countDecryption() const
    {
        std::unique_lock lock(mutex_);
        // Only exact equality pauses, so decryptions after the nth pass straight through. The
        // count is at least 1 here, so a pauseAt_ of 0, as at construction, never pauses.
        if (++decryptions_ == pauseAt_) {
            paused_ = true;
            changed_.notify_all();
            // The wait gives up the mutex while blocked, so the test thread can still call release
            // and decryptions.
            changed_.wait(lock, [this] { return released_; });
        }
    }

    const platform::CipherService &cipher_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    mutable int decryptions_ = 0;
    int pauseAt_ = 0;
    mutable bool paused_ = false;
    bool released_ = false;
};

} // namespace testing_support
