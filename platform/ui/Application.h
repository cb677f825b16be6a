#pragma once

#include <QApplication>
#include <functional>
#include <string>

// The application object: its title names the program to the user and titles every error
// report; events whose handlers throw are reported instead of reaching Qt. As it starts it
// reads the user's date and time format settings (GetFormatSettings).
class TApplication : public QApplication {
    Q_OBJECT

  public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    static TApplication* Instance();

    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title);

    // Runs the message loop until the main window closes.
    int Run() { return exec(); }

    bool notify(QObject* receiver, QEvent* event) override;

    // Called when the system's locale or regional settings change.
    std::function<void()> OnSettingsChange;
    // Whether such a change first reads the date and time format settings anew, replacing
    // what the program wrote into them.
    bool UpdateFormatSettings = true;

  protected:
    bool event(QEvent* event) override;

  private:
    std::string title_;
};

// The title of the running application object, or empty before there is one.
std::string ApplicationTitle();
