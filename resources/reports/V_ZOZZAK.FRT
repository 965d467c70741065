# Notes of the order list.
