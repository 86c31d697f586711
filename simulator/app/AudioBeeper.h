// The panel's buzzer on the desktop: a beep plays a generated tone through
// the default audio output (Qt Multimedia's audio sink, pulling from a
// tone stream), without blocking. A beep while the tone still sounds
// lengthens it instead of starting it again, so an alarm that beeps on
// every pass gives one steady tone. Where there is no audio output (no
// sound card or sound server, as on a build machine) the beeps are silent
// and one line on stderr says so, once.
#pragma once

#include "PanelMemory.h"

#include <QAudioDevice>
#include <QAudioFormat>

#include <memory>

class CToneDevice;
class QAudioSink;

class CAudioBeeper : public IBeeper {
public:
    CAudioBeeper();
    ~CAudioBeeper() override;
    CAudioBeeper(const CAudioBeeper&) = delete;
    CAudioBeeper& operator=(const CAudioBeeper&) = delete;

    void Beep(unsigned frequencyHz, unsigned milliseconds) override;

    // Whether an audio output was found.
    bool HasOutput() const { return !m_device.isNull(); }

private:
    void WarnOnce(const char* reason);

    QAudioDevice m_device;
    QAudioFormat m_format;
    std::unique_ptr<CToneDevice> m_pTone; // read by the sink, so made before it and gone after it
    std::unique_ptr<QAudioSink> m_sink;
    bool m_bWarned = false;
};
