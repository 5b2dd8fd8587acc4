// A window with an edit mode for the maintainers (the tips window), which the tip-editing switch
// turns on and off while it is the active window.
#pragma once

namespace ZIVIR1 {

class Editierbar {
public:
    virtual ~Editierbar() = default;
    virtual void Editiermodus_schalten(bool an) = 0;
};

}  // namespace ZIVIR1
