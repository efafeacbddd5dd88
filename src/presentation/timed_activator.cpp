#include "presentation/timed_activator.h"

#include "platform/core/routine.h"
#include "platform/core/world.h"
#include "platform/data/reflect.h"
#include "platform/data/scene_manager.h"

namespace {

engine::Routine SetActiveAfter(engine::Ref<engine::GameObject> target, bool active, float delay) {
    co_await engine::WaitForSeconds{delay};
    if (target) target->SetActive(active);
}

// Reloads whichever scene is loaded first at the moment the wait ends.
engine::Routine ReloadAfter(float delay) {
    co_await engine::WaitForSeconds{delay};
    if (const engine::Scene* first = engine::SceneManager::GetSceneAt(0))
        engine::SceneManager::LoadScene(first->name(), engine::LoadSceneMode::Single);
}

engine::Routine CallAfter(engine::Ref<engine::GameObject> target, std::string functionName, float delay) {
    co_await engine::WaitForSeconds{delay};
    if (target) target->SendMessage(functionName);
}

}  // namespace

void TimedActivator::AddEntry(Entry entry) {
    entries.entries.push_back(std::move(entry));
}

void TimedActivator::Start() {
    for (const Entry& entry : entries.entries) {
        switch (entry.action) {
            case Action::Activate:
                StartCoroutine(SetActiveAfter(entry.target, true, entry.delay));
                break;
            case Action::Deactivate:
                StartCoroutine(SetActiveAfter(entry.target, false, entry.delay));
                break;
            // The engine holds a delayed destruction, so it happens even if this object goes first.
            case Action::Destroy:
                if (entry.target) engine::Destroy(entry.target.get(), entry.delay);
                break;
            case Action::ReloadLevel:
                StartCoroutine(ReloadAfter(entry.delay));
                break;
            case Action::Call:
                StartCoroutine(CallAfter(entry.target, entry.functionName, entry.delay));
                break;
        }
    }
}

void TimedActivator::Entry::Declare(engine::TypeBuilder<TimedActivator::Entry>& type) {
    type.name("TimedActivator.Entry").FIELD(target).FIELD(functionName).FIELD(action).FIELD(delay);
}

void TimedActivator::Entries::Declare(engine::TypeBuilder<TimedActivator::Entries>& type) {
    type.name("TimedActivator.Entries").FIELD(entries);
}

void TimedActivator::Declare(engine::TypeBuilder<TimedActivator>& type) {
    type.name("TimedActivator").FIELD(entries);
}
