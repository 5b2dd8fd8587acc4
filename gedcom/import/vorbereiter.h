#pragma once

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Gedcomimport {

// Builds the drafts of a sequence of records on threads of its own, a window ahead of the caller,
// who takes them in order; each thread has a context of its own. A failure reaches the caller.
template <class Entwurf, class Kontext>
class Vorbereiter {
public:
    using Arbeit = std::function<void(size_t, Kontext&, Entwurf&)>;
    Vorbereiter(size_t n, int faeden, Arbeit f) : n_(n), f_(std::move(f)), bloecke_((n + Block - 1) / Block)
    {
        fenster_ = size_t(2 * faeden + 1);
        muell_.resize(size_t(faeden));
        for (int t = 0; t < faeden; ++t)
            t_.emplace_back([this, t] { lauf(t); });
    }
    ~Vorbereiter()
    {
        {
            std::lock_guard l(m_);
            ende_ = true;
        }
        cv_.notify_all();
        for (auto& t : t_)
            t.join();
    }
    Vorbereiter(const Vorbereiter&) = delete;
    Vorbereiter& operator=(const Vorbereiter&) = delete;

    Entwurf& holen(size_t k)
    {
        const size_t b = k / Block;
        std::unique_lock l(m_);
        if (b != konsum_) {
            // done with: the thread that built the drafts frees them (memory goes back to its own
            // arena without waiting for its lock)
            Stueck& alt = bloecke_[konsum_];
            muell_[size_t(alt.ersteller)].push_back(std::move(alt.e));
            konsum_ = b;
            cv_.notify_all();
        }
        cv_.wait(l, [&] { return bloecke_[b].fertig || fehler_; });
        if (fehler_)
            std::rethrow_exception(fehler_);
        return bloecke_[b].e[k % Block];
    }

private:
    static constexpr size_t Block = 32;
    struct Stueck {
        std::vector<Entwurf> e;
        bool fertig = false;
        int ersteller = 0;
    };
    void lauf(int id)
    {
        Kontext k;
        for (;;) {
            size_t b;
            std::vector<std::vector<Entwurf>> weg;
            {
                std::unique_lock l(m_);
                cv_.wait(l, [&] {
                    return ende_ || !muell_[size_t(id)].empty() || naechster_ >= bloecke_.size() ||
                           naechster_ < konsum_ + fenster_;
                });
                weg.swap(muell_[size_t(id)]);
                if (!weg.empty() && !ende_) {
                    l.unlock();
                    weg.clear();
                    continue;
                }
                if (ende_ || naechster_ >= bloecke_.size())
                    return;
                b = naechster_++;
            }
            std::vector<Entwurf> e(std::min(Block, n_ - b * Block));
            try {
                for (size_t i = 0; i < e.size(); ++i)
                    f_(b * Block + i, k, e[i]);
            } catch (...) {
                std::lock_guard l(m_);
                fehler_ = std::current_exception();
                cv_.notify_all();
                return;
            }
            {
                std::lock_guard l(m_);
                bloecke_[b].e = std::move(e);
                bloecke_[b].fertig = true;
                bloecke_[b].ersteller = id;
            }
            cv_.notify_all();
        }
    }

    size_t n_;
    Arbeit f_;
    std::vector<Stueck> bloecke_;
    std::vector<std::vector<std::vector<Entwurf>>> muell_;  // by the thread that built them
    size_t fenster_ = 2, naechster_ = 0, konsum_ = 0;
    bool ende_ = false;
    std::exception_ptr fehler_;
    std::mutex m_;
    std::condition_variable cv_;
    std::vector<std::thread> t_;
};

}  // namespace Gedcomimport
