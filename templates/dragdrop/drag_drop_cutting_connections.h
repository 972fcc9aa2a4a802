#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace DragAndDropCutting {

/// The pairs of nodes of one stage, on its "NodeItems" object (whose direct children are the
/// nodes), grouped into the stage's alternative right answers.
class DragDropCuttingConnections : public engine::Component {
 public:
  /// One pair of nodes that a right answer joins with a line.
  struct Connection {
    engine::Ref<engine::SceneObject> Node1;
    engine::Ref<engine::SceneObject> Node2;
    std::vector<engine::Ref<engine::SceneObject>> connectedNodes;  // what the matching reads
    bool isSuccess = false;  // a line has been drawn over this pair

    Connection() = default;
    Connection(engine::Ref<engine::SceneObject> node1, engine::Ref<engine::SceneObject> node2);
    /// `connectedNodes` = [`Node1`, `Node2`].
    void SetConnection();
    bool Holds(const engine::Ref<engine::SceneObject>& node) const;

    static engine::FieldList<Connection> ContentFields();
  };

  /// One right answer: the pairs it joins.
  struct Answer {
    std::vector<Connection> connections;

    void AddConnection(engine::Ref<engine::SceneObject> node1, engine::Ref<engine::SceneObject> node2);

    static engine::FieldList<Answer> ContentFields();
  };

  class ConnectionRef;

  std::vector<Answer> possibleAnswers;
  /// Each answer's `connections`, in answer order: the records themselves, made when created.
  std::vector<std::reference_wrapper<std::vector<Connection>>> AllNodeConnections;

  DragDropCuttingConnections() = default;
  /// A copy has the answers; it makes its own lists when it is created.
  DragDropCuttingConnections(const DragDropCuttingConnections& other);

  static engine::FieldList<DragDropCuttingConnections> ContentFields();

  /// Exactly one answer is drawn completely and every line joins a pair of some answer.
  bool CheckWinConditions();
  /// Every connection of every answer that holds `node`, answer by answer: a pair of two answers
  /// is listed twice.
  std::vector<ConnectionRef> GetAllNodeConnectionsForSingleNode(const engine::Ref<engine::SceneObject>& node) const;
  /// Unmarks every connection and takes every line away.
  void ResetStage();

 protected:
  /// Makes `AllNodeConnections` and gives every node its `trueConnections`.
  void OnCreate() override;
};

/// A connection of an answer of a stage, held by the stage's `DragDropCuttingConnections`, so
/// that every node naming it marks the same record.
class DragDropCuttingConnections::ConnectionRef {
 public:
  ConnectionRef(const DragDropCuttingConnections& owner, std::size_t answer, std::size_t index)
      : m_owner(owner), m_answer(answer), m_index(index) {}
  /// The record; throws when its stage is gone.
  Connection& Get() const;
  Connection* operator->() const { return &Get(); }

 private:
  engine::Ref<DragDropCuttingConnections> m_owner;
  std::size_t m_answer;
  std::size_t m_index;
};

}  // namespace DragAndDropCutting
