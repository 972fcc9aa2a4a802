/*
 * Judges the lines of one stage against its alternative right answers. On creation it gives each
 * child node handles to the pairs that hold it; the nodes mark those pairs as lines are drawn and
 * unmark them when a line is pulled off again, and the win check reads the marks back. The marks
 * live in possibleAnswers, and both the handles (by index) and AllNodeConnections (by reference)
 * lead into it, so the answers must not be resized or reordered after creation.
 */
#include "templates/dragdrop/drag_drop_cutting_connections.h"

#include <algorithm>
#include <string>

#include "engine/core/engine_errors.h"
#include "engine/core/log_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "templates/dragdrop/drag_drop_cutting_node.h"

namespace DragAndDropCutting {

namespace {

// Each direct child of the stage's node object must be a node: a stray child stops OnCreate with
// this error.
DragDropCuttingNode& NodeOf(const engine::SceneObject& child) {
  const engine::Ref<DragDropCuttingNode> node = child.GetComponent<DragDropCuttingNode>();
  if (!node) throw engine::MissingReferenceError("'" + child.Path() + "' has no DragDropCuttingNode");
  return *node;
}

}  // namespace

using Connection = DragDropCuttingConnections::Connection;

Connection::Connection(engine::Ref<engine::SceneObject> node1, engine::Ref<engine::SceneObject> node2)
    : Node1(std::move(node1)), Node2(std::move(node2)) {
  // Has to run after both members are set, because it copies from Node1 and Node2 and the
  // parameters have been moved from.
  SetConnection();
}

void Connection::SetConnection() { connectedNodes = {Node1, Node2}; }

// Compares with connectedNodes, not with Node1 and Node2, so after a change to those two it
// matches the old nodes until SetConnection runs again.
bool Connection::Holds(const engine::Ref<engine::SceneObject>& node) const {
  return std::find(connectedNodes.begin(), connectedNodes.end(), node) != connectedNodes.end();
}

engine::FieldList<Connection> Connection::ContentFields() {
  return {{"Node1", &Connection::Node1, "one node of the pair"},
          {"Node2", &Connection::Node2, "the other node"},
          {"connectedNodes", &Connection::connectedNodes, "the nodes the pair is matched by: Node1 and Node2"},
          {"isSuccess", &Connection::isSuccess, "a line is drawn over the pair"}};
}

void DragDropCuttingConnections::Answer::AddConnection(engine::Ref<engine::SceneObject> node1,
                                                       engine::Ref<engine::SceneObject> node2) {
  connections.emplace_back(std::move(node1), std::move(node2));
}

engine::FieldList<DragDropCuttingConnections::Answer> DragDropCuttingConnections::Answer::ContentFields() {
  return {{"connections", &Answer::connections, "the pairs this answer joins"}};
}

// Looks the record up by position on each call: answer 1, index 0 is the first pair of the second
// answer. A position past the end throws instead of reading outside the vectors.
Connection& DragDropCuttingConnections::ConnectionRef::Get() const {
  std::vector<Answer>& answers = m_owner->possibleAnswers;
  if (m_answer >= answers.size() || m_index >= answers[m_answer].connections.size()) {
    throw engine::IndexError("connection " + std::to_string(m_index) + " of answer " + std::to_string(m_answer) +
                             " is no longer there");
  }
  return answers[m_answer].connections[m_index];
}

// AllNodeConnections is not copied, since its references would still lead into the other
// component's answers.
DragDropCuttingConnections::DragDropCuttingConnections(const DragDropCuttingConnections& other)
    : engine::Component(other), possibleAnswers(other.possibleAnswers) {}

engine::FieldList<DragDropCuttingConnections> DragDropCuttingConnections::ContentFields() {
  return {{"possibleAnswers", &DragDropCuttingConnections::possibleAnswers, "the stage's alternative right answers"}};
}

void DragDropCuttingConnections::OnCreate() {
  // Refilling from empty keeps one entry per answer, which the count in CheckWinConditions relies
  // on.
  AllNodeConnections.clear();
  for (Answer& answer : possibleAnswers) AllNodeConnections.emplace_back(answer.connections);
  for (const auto& child : Object().Children()) {
    NodeOf(*child).trueConnections = GetAllNodeConnectionsForSingleNode(child);
  }
}

std::vector<DragDropCuttingConnections::ConnectionRef> DragDropCuttingConnections::GetAllNodeConnectionsForSingleNode(
    const engine::Ref<engine::SceneObject>& node) const {
  std::vector<ConnectionRef> found;
  for (std::size_t answer = 0; answer < possibleAnswers.size(); ++answer) {
    const std::vector<Connection>& connections = possibleAnswers[answer].connections;
    for (std::size_t index = 0; index < connections.size(); ++index) {
      if (connections[index].Holds(node)) found.emplace_back(*this, answer, index);
    }
  }
  return found;
}

bool DragDropCuttingConnections::CheckWinConditions() {
  engine::LogStream& log = GetWorld().Log();
  for (const auto& child : Object().Children()) {
    const DragDropCuttingNode& node = NodeOf(*child);
    if (!node.isConnected) continue;
    if (!node.dropTarget) throw engine::MissingReferenceError("'" + child->Path() + "' is connected to a node that is gone");
    // A line passes if any answer has its pair; whether the lines together complete one answer is
    // decided by the count below.
    const bool joinsAPair = std::any_of(node.trueConnections.begin(), node.trueConnections.end(),
                                        [&](const ConnectionRef& connection) { return connection->Holds(node.dropTarget); });
    if (!joinsAPair) {
      log.Info("One of the connected node is not success");
      return false;
    }
  }
  // With three answers, one drawn completely leaves 2 incomplete, equal to 3 - 1, and wins; none
  // complete leaves 3 and two leave 1, and both fail. Without answers 0 is compared with -1, so
  // the stage is not won.
  int incomplete = 0;
  for (const std::vector<Connection>& connections : AllNodeConnections) {
    if (std::any_of(connections.begin(), connections.end(), [](const Connection& c) { return !c.isSuccess; })) ++incomplete;
  }
  // An answer without connections counts as drawn completely.
  if (incomplete == static_cast<int>(possibleAnswers.size()) - 1) {
    log.Info("WIN STAGE");
    return true;
  }
  log.Info("False final answer");
  return false;
}

// Marks and lines are cleared separately, since ResetNodeState leaves isSuccess alone; a mark left
// standing would count towards an answer at the next judging.
void DragDropCuttingConnections::ResetStage() {
  for (Answer& answer : possibleAnswers) {
    for (Connection& connection : answer.connections) connection.isSuccess = false;
  }
  for (const auto& child : Object().Children()) NodeOf(*child).ResetNodeState();
}

}  // namespace DragAndDropCutting
