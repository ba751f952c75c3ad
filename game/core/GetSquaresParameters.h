#pragma once
// One axis of the rectangle walk of creatorBall::GetSquares: the first index, the last one and
// the step (+1 or -1) between them. A plain value.

struct GetSquaresParameters {
    int start = 0;
    int max = 0;   // the last index visited
    int step = 1;  // +1 or -1

    // Whether the walk goes on at index i.
    [[nodiscard]] bool GetEnd(int i, int last) const { return step > 0 ? i <= last : last <= i; }

    // The walk from `from` towards `to`, stepping towards its end.
    [[nodiscard]] static GetSquaresParameters Between(int from, int to)
    {
        return {.start = from, .max = to, .step = to >= from ? 1 : -1};
    }
};
