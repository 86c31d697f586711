// The panel's buzzer on the desktop: a beep plays a generated tone through
// the default audio output (Qt Multimedia's audio sink, pulling from a
// tone stream), without blocking. A beep while the tone still sounds
// lengthens it instead of starting it again, so an alarm that beeps on
// every pass gives one steady tone; a beep after the tone was read out
// starts a new one behind what the output still plays, never cutting it
// off. Where there is no audio output (no sound card or sound server, as
// on a build machine) the beeps are silent and one line on stderr says so,
// once.
#pragma once

#include "PanelMemory.h"

#include <QAudioFormat>

#include <memory>

class CToneDevice;
class QIODevice;

// What the beeper plays its tone through: the desktop's audio sink in the
// program, a simulated one in tests.
class IToneOutput {
public:
    virtual ~IToneOutput() = default;
    // The sample format the tone is written in.
    virtual QAudioFormat Format() const = 0;
    // Whether it pulls from a tone: playing, or waiting for more after the
    // tone ran out (the tone's readyRead wakes it).
    virtual bool IsStarted() const = 0;
    // Starts pulling from `tone`; false when the output cannot be opened.
    virtual bool Start(QIODevice* tone) = 0;
    // Stops at once, dropping what it had read and not yet played.
    virtual void Stop() = 0;
};

class CAudioBeeper : public IBeeper {
public:
    // The desktop's default audio output, when there is one.
    CAudioBeeper();
    // `output` null: silent.
    explicit CAudioBeeper(std::unique_ptr<IToneOutput> output);
    ~CAudioBeeper() override;
    CAudioBeeper(const CAudioBeeper&) = delete;
    CAudioBeeper& operator=(const CAudioBeeper&) = delete;

    void Beep(unsigned frequencyHz, unsigned milliseconds) override;

    // Whether an audio output was found.
    bool HasOutput() const { return m_output != nullptr; }

private:
    void WarnOnce(const char* reason);

    std::unique_ptr<CToneDevice> m_pTone;   // read by the output, so made before it and gone after it
    std::unique_ptr<IToneOutput> m_output;
    bool m_bWarned = false;
};
