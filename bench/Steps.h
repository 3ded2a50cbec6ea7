#pragma once

#include <memory>
#include <string>
#include <vector>

// One measured piece of work, set up once and then run any number of times: an editor's path,
// or the floor under it done with bare calls.
class Step {
public:
    virtual ~Step() = default;
    // Empty when the step is ready to run, else what is missing.
    virtual std::string problem() const { return {}; }
    virtual void run(long count) = 0;
    // Untimed, after each timed stretch: what the event loop would do next.
    virtual void settle() {}
    // Empty when every run so far did what it should.
    virtual std::string fault() const { return {}; }
};

// The editor's paths.
std::unique_ptr<Step> drawLevelStep();
std::unique_ptr<Step> pointerMoveStep();
std::unique_ptr<Step> levelChangeStep();
std::unique_ptr<Step> saveAllStep();

// Their floors.
std::unique_ptr<Step> blockCopyStep();
std::unique_ptr<Step> copyAndRepaintStep();
std::unique_ptr<Step> readCopyAndLabelStep();
std::unique_ptr<Step> fourWritesStep();

// An editor's path beside its floor, and the most their ratio may be.
struct StepPair {
    const char *target;
    const char *editorName;
    const char *floorName;
    std::unique_ptr<Step> (*editor)();
    std::unique_ptr<Step> (*floor)();
    double limit;
};
const std::vector<StepPair> &stepPairs();
