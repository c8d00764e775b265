#include "toolbox/move_shuffle.h"

#include <algorithm>
#include <vector>

namespace toolbox {

namespace {

// An implicit treap: the in-order sequence of its nodes is the list; a
// node's position is the size of what lies left of it. The priorities come
// from a fixed generator of its own, so the caller's random source sees
// exactly the calls of the one-by-one shuffle.
class Sequence {
public:
    explicit Sequence(int n) : nodes_(size_t(n))
    {
        quint32 state = 0x9E3779B9u;
        for (int i = 0; i < n; ++i) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            nodes_[size_t(i)] = {i, -1, -1, 1, state};
            root_ = merge(root_, i);
        }
    }

    // Takes the item at `from` out and puts it back at `to` (a position in
    // the list without it).
    void move(int from, int to)
    {
        int left = -1, rest = -1, item = -1, right = -1;
        split(root_, from, left, rest);
        split(rest, 1, item, right);
        const int without = merge(left, right);
        split(without, to, left, right);
        root_ = merge(merge(left, item), right);
    }

    // The original indexes in their new order.
    void collect(std::vector<int>& order) const
    {
        // In-order walk without recursion: a degenerate tree cannot exhaust the stack.
        std::vector<int> stack;
        int node = root_;
        while (node >= 0 || !stack.empty()) {
            while (node >= 0) {
                stack.push_back(node);
                node = nodes_[size_t(node)].left;
            }
            node = stack.back();
            stack.pop_back();
            order.push_back(nodes_[size_t(node)].item);
            node = nodes_[size_t(node)].right;
        }
    }

private:
    struct Node {
        int item;
        int left;
        int right;
        int size;
        quint32 priority;
    };

    int sizeOf(int node) const { return node < 0 ? 0 : nodes_[size_t(node)].size; }
    void update(int node)
    {
        Node& n = nodes_[size_t(node)];
        n.size = 1 + sizeOf(n.left) + sizeOf(n.right);
    }

    int merge(int a, int b)
    {
        if (a < 0)
            return b;
        if (b < 0)
            return a;
        if (nodes_[size_t(a)].priority > nodes_[size_t(b)].priority) {
            nodes_[size_t(a)].right = merge(nodes_[size_t(a)].right, b);
            update(a);
            return a;
        }
        nodes_[size_t(b)].left = merge(a, nodes_[size_t(b)].left);
        update(b);
        return b;
    }

    // The first `count` items into `a`, the rest into `b`.
    void split(int node, int count, int& a, int& b)
    {
        if (node < 0) {
            a = b = -1;
            return;
        }
        Node& n = nodes_[size_t(node)];
        if (sizeOf(n.left) < count) {
            split(n.right, count - sizeOf(n.left) - 1, n.right, b);
            update(node);
            a = node;
        } else {
            split(n.left, count, a, n.left);
            update(node);
            b = node;
        }
    }

    std::vector<Node> nodes_;
    int root_ = -1;
};

} // namespace

void moveShuffle(QStringList& items, const std::function<int(int)>& randomBelow)
{
    const int n = int(items.size());
    if (n < 2)
        return;
    Sequence sequence(n);
    for (int i = 0; i <= n - 2; ++i)
        sequence.move(i, std::clamp(randomBelow(n - 1), 0, n - 2));
    std::vector<int> order;
    order.reserve(size_t(n));
    sequence.collect(order);
    QStringList shuffled;
    shuffled.reserve(n);
    for (const int index : order)
        shuffled << items[index];
    items = std::move(shuffled);
}

} // namespace toolbox
