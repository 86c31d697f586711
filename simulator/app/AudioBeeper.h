// The panel's buzzer on the desktop: each beep plays a generated tone
// through the default audio output (Qt Multimedia's audio sink), without
// blocking; a new beep cuts the one still playing. Where there is no audio
// output (no sound card or sound server, as on a build machine) the beeps
// are silent and one line on stderr says so, once.
#pragma once

#include "PanelMemory.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QBuffer>
#include <QByteArray>

#include <memory>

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
    // The tone in the sink's format; empty when the format is one this
    // beeper cannot write.
    QByteArray Encode(unsigned frequencyHz, unsigned milliseconds) const;
    void WarnOnce(const char* reason);

    QAudioDevice m_device;
    QAudioFormat m_format;
    std::unique_ptr<QAudioSink> m_sink;
    QBuffer m_buffer;
    QByteArray m_tone;
    unsigned m_nToneFrequency = 0;
    unsigned m_nToneMilliseconds = 0;
    bool m_bWarned = false;
};
