// The help viewer's process on Qt: the system's child process (system/help_process.h), its
// pipes and its end watched by the event loop with socket notifiers, so that the viewer's
// output is taken as it comes, a read at a time, and none piles up between the link's polls.
#include <QCoreApplication>
#include <QSocketNotifier>

#include "platform/contract/backend.h"
#include "system/help_process.h"

namespace tallymere {

namespace {

class NotifierWatch final : public DescriptorWatcher::Watch {
  public:
    NotifierWatch(int descriptor, std::function<void()> onReadable)
        : notifier_(new QSocketNotifier(descriptor, QSocketNotifier::Read)) {
        QObject::connect(notifier_, &QSocketNotifier::activated, notifier_,
                         [onReadable = std::move(onReadable)] { onReadable(); });
    }
    // The watch may end inside its own notice: the notifier goes once the event loop is back.
    ~NotifierWatch() override {
        notifier_->setEnabled(false);
        notifier_->disconnect();
        notifier_->deleteLater();
    }

  private:
    QSocketNotifier* notifier_;
};

class EventLoopWatcher final : public DescriptorWatcher {
  public:
    std::unique_ptr<Watch> watchReadable(int descriptor,
                                         std::function<void()> onReadable) override {
        return std::make_unique<NotifierWatch>(descriptor, std::move(onReadable));
    }
};

}  // namespace

std::unique_ptr<HelpProcess> createHelpProcess(HelpProcessEvents& events) {
    // Without an application object there is no event loop to watch with; polls do it all.
    static EventLoopWatcher watcher;
    return createChildHelpProcess(events,
                                  QCoreApplication::instance() != nullptr ? &watcher : nullptr);
}

}  // namespace tallymere
