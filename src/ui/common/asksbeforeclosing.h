#pragma once

// A window that may hold work not yet in a file. When the program ends, every such window is asked before
// any is closed, so that a question cancelled in one keeps all of them, and their work, as they are.
class AsksBeforeClosing {
public:
    virtual ~AsksBeforeClosing() = default;

    // Asks whether to save the unsaved work, and saves when told to. False when the window must stay: the
    // question cancelled, or the save failed or was cancelled. True at once when there is nothing to lose.
    virtual bool mayClose() = 0;
    // Closes without asking again, once mayClose() has agreed.
    virtual void closeAgreed() = 0;
};
